/*
 * Removes the edges of a level-set curve from the mesh, keeping those that are also ridges.
 * ZEL5_deleteIsoEdges first untags the end points and makes references positive, then compacts the
 * table and shrinks it to fit.
 */
#include "zel2d/common/iso_edges.h"

#include <cstdlib>

#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

bool isIsoEdge(const ZEL5_Mesh& mesh, const ZEL5_MeshEdge& edge) { return std::labs(edge.ref) == mesh.params.isoref; }

// Keeps the order of the edges, except where the last ones fill the holes.
void dropRemovableEdges(ZEL5_Mesh& mesh) {
  const auto trimEnd = [&] {
    while (mesh.na > 0 && ZEL5_isRemovableIsoEdge(&mesh, &mesh.edges[mesh.na])) --mesh.na;
  };
  trimEnd();
  for (const int ia : usedEdges(mesh)) {
    if (!ZEL5_isRemovableIsoEdge(&mesh, &mesh.edges[ia])) continue;
    // The last edge is known to be kept, since trimEnd has run. Of five edges with 2 and 5
    // removable, 5 is trimmed, then 4 moves into slot 2 and three remain.
    mesh.edges[ia] = mesh.edges[mesh.na--];
    trimEnd();
  }
}

bool shrinkEdgeTable(ZEL5_Mesh& mesh) {
  mesh.naFree = 0;
  mesh.namax = mesh.naCursor = mesh.na;
  // Slot 0 is not used, hence one more than na.
  if (mesh.na > 0) return resizeTable(mesh, mesh.edges, mesh.na + size_t{1}, "edges", OnRefusal::exitLine);
  releaseTable(mesh, mesh.edges);
  return true;
}

}  // namespace

void ZEL5_untagEdgeEnds(ZEL5_Mesh* mesh, const ZEL5_MeshEdge* edge) {
  for (const int ip : {edge->a, edge->b}) mesh->points[ip].tag &= ~(KT_REQUIRED | KT_CORNER);
}

int ZEL5_isRemovableIsoEdge(const ZEL5_Mesh* mesh, const ZEL5_MeshEdge* edge) {
  return !isUsed(*edge) || (isIsoEdge(*mesh, *edge) && !(edge->tag & KT_RIDGE));
}

int ZEL5_deleteIsoEdges(ZEL5_Mesh* mesh) {
  if (!mesh->edges) return 1;
  for (const int ia : usedEdges(*mesh)) {
    ZEL5_MeshEdge& edge = mesh->edges[ia];
    if (isIsoEdge(*mesh, edge)) ZEL5_untagEdgeEnds(mesh, &edge);
    // The absolute value of INT32_MIN does not fit in an int.
    if (edge.ref != INT32_MIN) edge.ref = std::abs(edge.ref);
  }

  const int before = mesh->na;
  dropRemovableEdges(*mesh);
  if (mesh->params.verbosity > 4) printOut("     Deleted iso edges: %d\n", before - mesh->na);
  return (mesh->na == before && before > 0) || shrinkEdgeTable(*mesh);
}
