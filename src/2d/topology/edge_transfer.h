// What the routines that make an edge table from the sides share.
#pragma once

#include "common/core/sides.h"

namespace zel {

template <class Element>
ZEL5_MeshEdge edgeFromSide(const Element& element, int i, int origin) {
  const auto [a, b] = endsOf(element, i);
  return {a, b, element.edg[i], origin, element.tag[i]};
}

// Leaves the mesh without edges.
void releaseEdges(ZEL5_Mesh& mesh);

}  // namespace zel
