// Making every input point a vertex of the triangulation of the box.
#pragma once

#include "zel2d/types.h"

extern "C" {

// 0, after a report, when a point is left out (as a repeated one is) or memory runs out.
int ZEL2D_insertpointdelone(ZEL5_Mesh* mesh, const ZEL5_Sol* met);

}  // extern "C"
