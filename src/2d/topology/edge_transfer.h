// Moving the edge table onto the sides, and making one from them.
#pragma once

#include "common/core/sides.h"

extern "C" {

// Gives the sides the references and tags of the edges, and releases the edge table.
int ZEL2D_assignEdge(ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

template <class Element>
ZEL5_MeshEdge edgeFromSide(const Element& element, int i, int origin) {
  const auto [a, b] = endsOf(element, i);
  return {a, b, element.edg[i], origin, element.tag[i]};
}

// Leaves the mesh without edges.
void releaseEdges(ZEL5_Mesh& mesh);

}  // namespace zel
