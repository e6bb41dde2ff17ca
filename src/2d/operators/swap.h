// Replacing side i of triangle k by the other diagonal of the two triangles that share it. Both keep their numbers.
#pragma once

#include "common/core/sides.h"
#include "zel2d/types.h"

extern "C" {

// Whether the swap is allowed and raises the worse quality of the two by more than 1 %. The quality is measured in the
// metric when checkKind is 2 and met holds tensors.
int ZEL2D_checkSwap(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, int i, int checkKind);

// Swaps a side that has a neighbour, and stamps both triangles; 0 when the side is locked.
int ZEL2D_swapEdge(ZEL5_Mesh* mesh, int k, int i);

// The swap of the boundary enforcement, which neither reads nor moves tags. It needs two triangles of one reference
// that form a strictly convex quadrilateral, and new qualities within the bound. list[1] and list[2] receive the two.
int ZEL2D_swapEnforce(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, int i, double bound, int* list);

}  // extern "C"

namespace zel {

// The triangles k = (a, b, c) and kn = (d, c, b), whose sides i and j are b-c. A swap makes them (a, b, d) and
// (d, c, a).
struct Diamond {
  int k, i, kn, j;
  int a, b, c, d;
};

// The side must have a neighbour.
inline Diamond diamondAt(const ZEL5_Mesh& mesh, int k, int i) {
  const auto [kn, j] = decode(facing(mesh, k, i));
  const auto [b, c] = endsOf(mesh.trias[k], i);
  return {k, i, kn, j, mesh.trias[k].v[i], b, c, mesh.trias[kn].v[j]};
}

}  // namespace zel
