// Building the adjacencies. ZEL2D_hashTria is public.
#pragma once

#include "common/core/sides.h"
#include "zel2d/adjacency.h"

extern "C" {

// Builds adjq, unless it exists or there are no quadrilaterals. Needs adja.
int ZEL2D_hashQuad(ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

// Replaces adja by a table of zeros with room for ntmax triangles. After a failure, which is reported, there is none.
[[nodiscard]] bool allocateAdjacency(ZEL5_Mesh& mesh);

// For a caller that has changed the triangles. After a failure there is no adjacency.
[[nodiscard]] bool rebuildAdjacency(ZEL5_Mesh& mesh);

// What lies across side i of quadrilateral q: 4 * neighbour + its side, minus the code of a triangle's side, or 0.
inline int32_t& facingQuad(const ZEL5_Mesh& mesh, int q, int i) { return mesh.adjq[4 * (q - 1) + 1 + i]; }

}  // namespace zel
