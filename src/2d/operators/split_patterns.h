// Cutting one triangle at new points on one, two or three of its sides.
//
// The triangle's splitMask names the sides, and vx[i] is the point on side i. The patterns leave the adjacency stale:
// a pass splits all its triangles and then rebuilds it.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Whether every triangle of the pattern would be counter-clockwise and not flat.
int ZEL2D_split1_check(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);
int ZEL2D_split2_check(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);
int ZEL2D_split3_check(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);

// These clear the mask. 0, with the triangle still whole, when the table cannot grow.
int ZEL2D_split1(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);
int ZEL2D_split2(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);
int ZEL2D_split3(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx);

}  // extern "C"

namespace zel {

constexpr int bitOfSide(int i) { return 1 << i; }

// The trial and the pattern that the mask of triangle k selects. The mask must not be 0.
[[nodiscard]] bool splitIsValid(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, const int* vx);
[[nodiscard]] bool splitByMask(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, const int* vx);

// Secures the triangles that the masks of all triangles in use will take, so that no pattern can fail and leave a
// hanging node. A failure is reported as a pattern would report it.
[[nodiscard]] bool reserveForSplits(ZEL5_Mesh& mesh, const char* routine);

}  // namespace zel
