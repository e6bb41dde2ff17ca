// Slot 0 of the point and triangle tables, where the operators try a change before they make it.
#pragma once

#include "common/core/sides.h"

namespace zel {

constexpr int kScratchPoint = 0;
constexpr int kScratchTria = 0;

// Makes the scratch triangle a copy of the corner's triangle, with point ip at that corner.
inline ZEL5_MeshTriangle& trialWith(ZEL5_Mesh& mesh, int corner, int ip) {
  const auto [k, i] = decode(corner);
  ZEL5_MeshTriangle& trial = mesh.trias[kScratchTria] = mesh.trias[k];
  trial.v[i] = ip;
  return trial;
}

}  // namespace zel
