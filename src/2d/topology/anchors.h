// In the generation and in the smoothing of curves, the count of a vertex is its anchor: a triangle that has it, from
// which a walk can start.
#pragma once

#include "common/core/entities.h"

namespace zel {

inline int anchorOf(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].count; }

inline void anchorVertices(ZEL5_Mesh& mesh, int k) {
  for (const int ip : mesh.trias[k].v) mesh.points[ip].count = k;
}

inline void clearAnchors(ZEL5_Mesh& mesh) {
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].count = 0;
}

// Each vertex gets the last of its triangles, and any other point 0.
inline void anchorAllVertices(ZEL5_Mesh& mesh) {
  clearAnchors(mesh);
  for (const int k : usedTrias(mesh)) anchorVertices(mesh, k);
}

}  // namespace zel
