// Turning a working mesh, with its free slots, into the compact one that callers read.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Keeps the sub-domain nsd, renumbers the entities without gaps, and makes the edge table from the sides. The values of
// the two solutions, which may be null or empty, follow their points.
int ZEL2D_pack(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol);

// Deletes the triangles of every other reference, and the points that only they used. Does nothing for nsd 0.
void ZEL2D_keepOnlyDomain(ZEL5_Mesh* mesh, int nsd);

}  // extern "C"
