// Repairing the triangles that a step of the motion has degraded: those whose mark is `step`. Each pass returns the
// number of its operations, and keeps the adjacency current.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Splits longest sides of hmax or more. The displacement follows the points. warn is cleared.
int ZEL2D_spllag(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int step, int* warn);
// Collapses sides of hmin or less.
int ZEL2D_coltetlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, int step);
// The gain asked of a swap is that of ZEL2D_checkSwap, whatever the ratio.
int ZEL2D_swapeltlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, double ratio, int step);
int ZEL2D_moveltlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, int step);

}  // extern "C"
