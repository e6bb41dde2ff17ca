// Snapping nearly zero level-set values to zero, wherever that leaves a clean curve. 0 when memory fails.
#pragma once

#include "zel2d/types.h"

extern "C" {

// For a cut through the domain. A point where the level would branch, or which it would only touch, is taken off it.
// Needs the adjacency.
int ZEL2D_snapLevelSet(ZEL5_Mesh* mesh, ZEL5_Sol* ls);

// For a cut of the reference sides: none of them keeps both its ends on the level.
int ZEL2D_snapLevelSet_bdy(ZEL5_Mesh* mesh, ZEL5_Sol* ls);

}  // extern "C"
