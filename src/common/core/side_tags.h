// Going over the sides of the triangles, and their tags.
#pragma once

#include "common/core/entities.h"
#include "common/core/sides.h"

namespace zel {

// For an index that nothing vouches for.
inline bool isUsedTria(const ZEL5_Mesh& mesh, int k) { return k >= 1 && k <= mesh.nt && isUsed(mesh.trias[k]); }

// Calls visit(k, i) for side i of every triangle k in use, in order.
template <class Visit>
void forEachSide(const ZEL5_Mesh& mesh, Visit visit) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) visit(k, i);
  }
}

inline int16_t& sideTag(const ZEL5_Mesh& mesh, int side) {
  const auto [k, i] = decode(side);
  return mesh.trias[k].tag[i];
}

inline void tagEnds(ZEL5_Mesh& mesh, Ends ends, int bits) {
  mesh.points[ends.a].tag |= bits;
  mesh.points[ends.b].tag |= bits;
}

}  // namespace zel
