/*
 * Answers questions about what borders what in a triangulation: edges inside one reference,
 * neighbours of a triangle or a vertex, and the triangles at a stored edge. Queries that cross
 * from triangle to triangle first call ZEL2D_hashTria for the adjacency and return 0 if it fails.
 * Inner edges take two calls: the counting one stores them behind the regular edge slots, where
 * the getter reads them. Lookups from an edge rely on the origin that a run leaves in it.
 */
#include "2d/api/access.h"
#include "2d/topology/ball_walk.h"
#include "2d/topology/location.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "zel2d/adjacency.h"
#include "zel2d/common/algebra2d.h"
#include "zel2d/geometry.h"

using namespace zel;

namespace {

// Each such edge is taken once, from its lower triangle.
bool isInnerEdge(const ZEL5_Mesh& mesh, int k, int i) {
  // A side without a neighbour gives 0, which cannot exceed k, so boundary sides drop out before
  // trias[beyond] is read. With opnbdy on, a single tag bit excludes a side.
  const int beyond = neighbour(mesh, k, i), tag = mesh.trias[k].tag[i];
  return beyond > k && mesh.trias[beyond].ref == mesh.trias[k].ref && (mesh.params.opnbdy ? tag == 0 : !isFrozen(tag));
}

// They are kept in the edge table, beyond its capacity.
int storedInnerEdges(const ZEL5_Mesh& mesh) { return static_cast<int>(tableLength(mesh.edges) - 1) - mesh.namax; }

// The counts of a mesh outlive ZEL2D_Free_structures.
bool hasTria(const ZEL5_Mesh& mesh, int k) { return mesh.trias && isUsedTria(mesh, k); }

bool hasVertex(const ZEL5_Mesh& mesh, int k, int ip) {
  return hasTria(mesh, k) && localIndexOf(mesh.trias[k], ip) >= 0;
}

// The walk may be held up by the boundary, or end in a triangle that only covers the point.
int triaWithVertex(ZEL5_Mesh& mesh, int ip) {
  // The walk's answer counts only if that triangle has ip as a corner; otherwise the whole table
  // is scanned.
  if (const int k = ZEL2D_findTria(&mesh, ip); hasVertex(mesh, k, ip)) return k;
  for (const int k : usedTrias(mesh)) {
    if (hasVertex(mesh, k, ip)) return k;
  }
  return 0;
}

// The ends must match in order. This also helps to reject edges of quadrilaterals, whose origin
// has another form: side 1 of quadrilateral 2 is 4 * 2 + 1 = 9, which decodes to side 0 of
// triangle 3.
bool isSideOfTria(const ZEL5_Mesh& mesh, const ZEL5_MeshEdge& edge, Local side) {
  if (!hasTria(mesh, side.k)) return false;
  const auto [a, b] = endsOf(mesh.trias[side.k], side.i);
  return a == edge.a && b == edge.b;
}

}  // namespace

// Counts first and fills afterwards, so the table is resized once. The length starts from namax,
// not from the present table, so a repeated call replaces the earlier inner edges. With namax 10
// and 3 inner edges it is 14, slot 0 included, and they take slots 11 to 13.
int ZEL2D_Get_numberOfNonBdyEdges(ZEL5_Mesh* mesh, int* count) {
  *count = 0;
  if (!mesh->trias) return 1;
  if (!ZEL2D_hashTria(mesh)) {
    reportError(__func__, "unable to create adjacency table.\n");
    return 0;
  }
  size_t length = mesh->namax + size_t{1};
  forEachSide(*mesh, [&](int k, int i) { length += isInnerEdge(*mesh, k, i); });
  if (!resizeTable(*mesh, mesh->edges, length, "non boundary edges", OnRefusal::exitLine)) return 0;

  forEachSide(*mesh, [&](int k, int i) {
    if (!isInnerEdge(*mesh, k, i)) return;
    const auto [a, b] = endsOf(mesh->trias[k], i);
    mesh->edges[mesh->namax + ++*count] = {a, b, mesh->trias[k].edg[i], 0, 0};
  });
  return 1;
}

int ZEL2D_Get_nonBdyEdge(const ZEL5_Mesh* mesh, int* a, int* b, int* ref, int idx) {
  constexpr const char* kAdvice = "Please, call the ZEL2D_Get_numberOfNonBdyEdges function before the";
  if (!mesh->edges) {
    reportError(__func__, "edge array is not allocated.\n %s %s one.\n", kAdvice, __func__);
    return 0;
  }
  const int count = storedInnerEdges(*mesh);
  if (count <= 0) {
    reportError(__func__, "no internal edge.\n %s %s one and check that the number of internal edges is non null.\n",
                kAdvice, __func__);
    return 0;
  }
  if (idx < 1 || idx > count) {
    reportError(__func__, "Can't get the internal edge of index %d. Index must be between 1 and %d.\n", idx, count);
    return 0;
  }
  const ZEL5_MeshEdge& edge = mesh->edges[mesh->namax + idx];
  *a = edge.a;
  *b = edge.b;
  give(ref, edge.ref);
  return 1;
}

int ZEL2D_Get_adjaTriangles(ZEL5_Mesh* mesh, int k, int list[3]) {
  if (!hasTria(*mesh, k) || !ZEL2D_hashTria(mesh)) return 0;
  for (int i = 0; i < 3; ++i) list[i] = neighbour(*mesh, k, i);
  return 1;
}

int ZEL2D_Get_adjaVertices(ZEL5_Mesh* mesh, int ip, int list[ZEL2D_MAX_ADJACENT]) {
  if (!mesh->trias || ip < 1 || ip > mesh->np || !ZEL2D_hashTria(mesh)) return 0;
  return ZEL2D_Get_adjaVerticesFast(mesh, ip, triaWithVertex(*mesh, ip), list);
}

// Each triangle round ip adds the far end of its backward spoke, and one with no neighbour ahead
// adds the forward end too. A closed ball of 6 triangles thus gives 6 vertices, and an open fan of
// 3 gives 4.
int ZEL2D_Get_adjaVerticesFast(ZEL5_Mesh* mesh, int ip, int start, int list[ZEL2D_MAX_ADJACENT]) {
  if (!hasVertex(*mesh, start, ip) || !ZEL2D_hashTria(mesh)) return 0;
  int count = 0;
  const auto add = [&](Turn turn, int corner) {
    if (count == ZEL2D_MAX_ADJACENT) return false;
    list[count++] = vertexAt(*mesh, spokeAt(turn, corner).farCorner());
    return true;
  };
  const int first = codeOf(start, localIndexOf(mesh->trias[start], ip));
  WalkEnd end = sweep<Turn::forward>(*mesh, mesh->adja, first, [&](Spoke spoke) {
    return add(Turn::backward, spoke.corner()) &&
           (hasNeighbour(*mesh, spoke.k, spoke.side) || add(Turn::forward, spoke.corner()));
  });
  // The triangles behind start are still to be visited. In a fan of 3 entered at the middle one,
  // the forward turn has added 1 + 2 vertices, and this adds the fourth.
  if (end == WalkEnd::boundary) {
    end = forEachCornerBehind(*mesh, first, [&](int corner) { return add(Turn::backward, corner); });
  }
  // Exactly ZEL2D_MAX_ADJACENT vertices still succeed, as add refuses only when one more is to be
  // stored.
  if (end != WalkEnd::stopped) return count;
  reportWarning(__func__,
                "unable to compute adjacent vertices of the vertex %d:\nthe ball of point contain too many elements.\n",
                ip);
  return 0;
}

int ZEL2D_Get_triFromEdge(const ZEL5_Mesh* mesh, int ied, int* k, int* i) {
  if (!mesh->edges || ied < 1 || ied > mesh->na) return 0;
  const ZEL5_MeshEdge& edge = mesh->edges[ied];
  if (edge.origin == 0) {
    printErr("  ## Error: %s: the main fonction of the Zel library must be called before this function.\n", __func__);
    return 0;
  }
  // An origin of 14 is side 2 of triangle 4. The mesh may have changed since the run, hence the
  // check before k and i are written.
  const Local side = decode(edge.origin);
  if (!isSideOfTria(*mesh, edge, side)) return 0;
  *k = side.k;
  *i = side.i;
  return 1;
}

int ZEL2D_Get_trisFromEdge(ZEL5_Mesh* mesh, int ied, int tris[2], int sides[2]) {
  tris[0] = tris[1] = sides[0] = sides[1] = 0;
  if (!ZEL2D_Get_triFromEdge(mesh, ied, &tris[0], &sides[0]) || !ZEL2D_hashTria(mesh)) return 0;
  // On the boundary the code is 0 and decodes to triangle 0, side 0, which tells the caller that
  // there is no second triangle.
  const Local other = decode(facing(*mesh, tris[0], sides[0]));
  tris[1] = other.k;
  sides[1] = other.i;
  return 1;
}

int ZEL2D_Compute_eigensym(const double m[3], double lambda[2], double vp[2][2]) {
  return ZEL5_eigensym(m, lambda, vp);
}
