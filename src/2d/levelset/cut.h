// Cutting the triangles along the zero level.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Puts a point, of value 0, on every side of a split material that the level crosses (in boundary mode: on every such
// reference side), and splits the triangles there. It does not maintain the adjacency.
//
// Returns the number of triangles split, or 1 when there is nothing to cut: the level crosses no side, or only sides of
// materials that are not split. 0, with the points and triangles as they were, when memory fails or when a new
// triangle would be flat.
int ZEL2D_cuttri(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met);

}  // extern "C"
