// Splitting one edge, with the triangles on both its sides. The adjacency stays current.
#pragma once

#include "zel2d/types.h"

extern "C" {

// A new point in the middle of side i of triangle k, on the side's curve as far as the triangles allow, with its
// metric. 0 when the split would make triangles too poor, -1 when the point table cannot grow.
int ZEL2D_newSplitPoint(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i);

// Splits side i of triangle k at point ip. 0, with the mesh as it was, when the triangle table cannot grow.
int ZEL2D_split1b(ZEL5_Mesh* mesh, int k, int i, int ip);

}  // extern "C"

namespace zel {

constexpr int kSplitRefused = 0;
constexpr int kSplitOutOfMemory = -1;

// These return the new point, or one of the two codes above with the mesh as it was.

// A point in the middle of the side's curve, with the side's tag, its normal and its metric. No triangle is tried.
[[nodiscard]] int takePointOnSide(ZEL5_Mesh& mesh, ZEL5_Sol* met, int k, int i);

// ZEL2D_newSplitPoint, and ZEL2D_split1b at that point.
[[nodiscard]] int splitEdge(ZEL5_Mesh& mesh, ZEL5_Sol& met, int k, int i);

}  // namespace zel
