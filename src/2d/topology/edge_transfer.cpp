#include "2d/topology/edge_transfer.h"

#include "2d/store/free_lists.h"
#include "2d/topology/adjacency.h"
#include "common/core/edge_hash.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"

using namespace zel;

namespace {

// A lone required side comes back with its edge, and a colour would keep the analysis away from its triangle.
void forgetEarlierRun(ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    ZEL5_MeshTriangle& tria = mesh.trias[k];
    tria.mark = 0;
    if (isRequired(tria)) continue;
    for (int16_t& tag : tria.tag) tag &= ~KT_REQUIRED;
  }
}

template <class Element>
void takeFromEdges(Element& element, const ZEL5_Mesh& mesh, const EdgeHash& edges) {
  for (int i = 0; i < std::ssize(element.v); ++i) {
    const auto [a, b] = endsOf(element, i);
    const int ia = edges.find(a, b);
    if (ia == 0) continue;
    element.edg[i] = mesh.edges[ia].ref;
    element.tag[i] |= mesh.edges[ia].tag;
  }
}

bool copyEdgesToSides(ZEL5_Mesh& mesh, const char* routine) {
  EdgeHash edges(mesh);
  if (!edges.create(mesh.na, int64_t{3} * mesh.na)) {
    printOut("  ## Error: %s: Unable to allocate edge hash table\n.", routine);
    return false;
  }
  for (const int ia : usedEdges(mesh)) {
    const ZEL5_MeshEdge& edge = mesh.edges[ia];
    if (edges.insert(edge.a, edge.b, ia)) continue;
    reportError(routine, "unable to hash edge %d %d.\n", ZEL2D_packedPointIndex(&mesh, edge.a),
                ZEL2D_packedPointIndex(&mesh, edge.b));
    return false;
  }
  for (const int k : usedTrias(mesh)) takeFromEdges(mesh.trias[k], mesh, edges);
  for (const int q : usedQuads(mesh)) takeFromEdges(mesh.quads[q], mesh, edges);
  return true;
}

// An interface is taken once, from the side of the higher reference.
bool boundsItsReference(const ZEL5_Mesh& mesh, int k, int i) {
  return !hasNeighbour(mesh, k, i) || mesh.trias[neighbour(mesh, k, i)].ref < mesh.trias[k].ref;
}

}  // namespace

void zel::releaseEdges(ZEL5_Mesh& mesh) {
  releaseTable(mesh, mesh.edges);
  mesh.na = mesh.namax = mesh.naFree = mesh.naCursor = 0;
}

int ZEL2D_assignEdge(ZEL5_Mesh* mesh) {
  if (!std::exchange(mesh->params.tagsAssigned, 1)) forgetEarlierRun(*mesh);
  if (mesh->na > 0 && !copyEdgesToSides(*mesh, __func__)) return 0;
  releaseEdges(*mesh);
  return 1;
}

int ZEL2D_buildBdryEdges(ZEL5_Mesh* mesh) {
  if (!ZEL2D_hashTria(mesh)) return 0;
  int count = 0;
  forEachSide(*mesh, [&](int k, int i) { count += boundsItsReference(*mesh, k, i); });

  ZEL5_MeshEdge* edges = nullptr;
  if (!allocateTable(*mesh, edges, count + size_t{1}, "edges")) return 0;
  releaseEdges(*mesh);
  mesh->edges = edges;
  forEachSide(*mesh, [&](int k, int i) {
    if (!boundsItsReference(*mesh, k, i)) return;
    edges[++mesh->na] = edgeFromSide(mesh->trias[k], i, 0);
    tagEnds(*mesh, endsOf(mesh->trias[k], i), KT_BDY);
  });
  mesh->namax = mesh->na;
  return 1;
}
