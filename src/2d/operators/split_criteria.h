// Which sides the geometry alone asks to split.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Adds to the split mask of triangle k, which may be the scratch triangle, the sides that are longer than hmax, stray
// from their curve by more than hausd, or break the finite-element rule. Returns the whole mask.
int ZEL2D_markSplitEdges(ZEL5_Mesh* mesh, int k);

}  // extern "C"
