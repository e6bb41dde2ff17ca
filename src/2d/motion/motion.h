// Lagrangian motion: carrying the points of a mesh along a displacement without inverting a triangle.
#pragma once

#include "zel2d/types.h"

extern "C" {

// zel::moveMesh, when the library for rigid-body motion is there. Without it: an error, and 0.
int ZEL2D_zel2d9(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int32_t** invalid);

// Over the three sides of every triangle, so that an inner edge counts twice.
double ZEL2D_averageEdgeLength(const ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

constexpr bool kHasMotionLibrary = false;

// Applies disp to an analysed mesh, in steps as large as the triangles allow, and repairs the mesh between the steps
// as far as the parameter lag says. met must be given and may be empty.
//
// 0 after a failure. Otherwise disp is left empty, and the result is 1, or -n when not even the smallest step is
// possible: *invalid then receives the n triangles in the way, in a block that the caller releases with myrelease.
int moveMesh(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int32_t** invalid);

}  // namespace zel
