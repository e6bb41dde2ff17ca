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

// The item of an edge that a side has met keeps a mark in its aux.
template <class Element>
void takeFromEdges(Element& element, const ZEL5_Mesh& mesh, ZEL5_EdgeHash& edges) {
  for (int i = 0; i < std::ssize(element.v); ++i) {
    const auto [a, b] = endsOf(element, i);
    ZEL5_EdgeHashItem* item = findEdge(edges, a, b);
    if (!item) continue;
    element.edg[i] = mesh.edges[item->value].ref;
    element.tag[i] |= mesh.edges[item->value].tag;
    item->aux = 1;
  }
}

// The edge table goes once its edges are on the sides, so an edge that no side met would be lost in silence.
void warnOfEdgesOnNoSide(const ZEL5_Mesh& mesh, const ZEL5_EdgeHash& edges, const char* routine) {
  int count = 0, first = 0;
  for (const int ia : usedEdges(mesh)) {
    const ZEL5_EdgeHashItem* item = findEdge(edges, mesh.edges[ia].a, mesh.edges[ia].b);
    if (item && item->aux) continue;
    if (count++ == 0) first = ia;
  }
  if (count == 0) return;
  const ZEL5_MeshEdge& edge = mesh.edges[first];
  reportWarning(routine,
                "%d edges are no side of the mesh and are dropped; the first joins %d and %d, of reference %d.\n",
                count, ZEL2D_packedPointIndex(&mesh, edge.a), ZEL2D_packedPointIndex(&mesh, edge.b), edge.ref);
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
  ZEL5_EdgeHash& table = *edges.get();
  for (const int k : usedTrias(mesh)) takeFromEdges(mesh.trias[k], mesh, table);
  for (const int q : usedQuads(mesh)) takeFromEdges(mesh.quads[q], mesh, table);
  warnOfEdgesOnNoSide(mesh, table, routine);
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
