// The splits of the analysis: all long edges at once, each triangle by the pattern that its edges call for.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Returns the number of triangles split, and leaves the adjacency stale. -1 when memory runs out: then nothing has been
// split and no point added.
int ZEL2D_anaelt(ZEL5_Mesh* mesh, ZEL5_Sol* met, int checkKind);

// Draws the points vx, with which the pattern of triangle k is not valid, towards the straight midpoints of their sides
// until it is; all the way when no position tried will do. Returns 1.
int ZEL2D_bisectSplitPoints(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);

}  // extern "C"
