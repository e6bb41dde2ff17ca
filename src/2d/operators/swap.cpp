/*
 * Replaces the side b-c shared by two triangles by the diagonal a-d, in place. One entry point
 * only judges the swap and another carries it out without judging shape, so callers are expected
 * to ask first; the swap of the boundary enforcement does both in one call. All three describe the
 * pair by a Diamond read from the old vertices and adjacency, which must therefore be taken before
 * anything is changed. The two swaps share the step that rewrites vertices, side references and
 * neighbours.
 */
#include "2d/operators/swap.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "2d/operators/check_kind.h"
#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

// For positive qualities the margin also keeps a swap from being undone at once: the reverse swap
// would need the old worst quality to exceed the new one by 1 %.
constexpr double kRequiredGain = 1.01;
// An absolute bound, not relative to the size of the triangles.
constexpr double kAreaSlack = 1e-10;

// In a finite-element mesh no inner edge may join two boundary points.
bool wouldBridgeBoundary(const ZEL5_Mesh& mesh, const Diamond& pair) {
  return mesh.params.femActive && isOnBoundary(mesh.points[pair.a]) && isOnBoundary(mesh.points[pair.d]);
}

// Both new triangles must beat the worse old one. With 0.50 and 0.80 before, the bar is 0.505:
// 0.51 and 0.70 pass, 0.50 and 0.95 do not.
template <class Quality>
bool improves(const Diamond& pair, Quality quality) {
  const double before = std::min(quality(pair.a, pair.b, pair.c), quality(pair.b, pair.d, pair.c));
  const double needed = kRequiredGain * before;
  return quality(pair.a, pair.b, pair.d) > needed && quality(pair.a, pair.d, pair.c) > needed;
}

// The verdict of improves() in the metric where the squared qualities give it beyond their rounding, which is most
// of the time and saves the roots; none where they are too close to the bound, or out of their range.
std::optional<bool> clearGainInMetric(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, const Diamond& pair) {
  const auto squared = [&](int a, int b, int c) { return squaredAnisoQuality(mesh, met, a, b, c); };
  const double before = std::min(squared(pair.a, pair.b, pair.c), squared(pair.b, pair.d, pair.c));
  // A negative value marks a squared quality that cannot be used, and leaves the decision to
  // improves().
  if (before < 0.0) return std::nullopt;
  // The factor is squared like the qualities: 1.01 * 1.01 = 1.0201.
  const double needed = kRequiredGain * kRequiredGain * before;
  const auto verdictOn = [&](double after) { return after < 0.0 ? std::nullopt : isClearlyAbove(after, needed); };
  const auto first = verdictOn(squared(pair.a, pair.b, pair.d));
  // An empty optional does not equal false, so only a clear loss ends the test here. One clear
  // loss settles it even if the other triangle is undecided, but a yes needs both to be clear.
  if (first == false) return false;
  const auto second = verdictOn(squared(pair.a, pair.d, pair.c));
  if (second == false) return false;
  if (first && second) return true;
  return std::nullopt;
}

// Where the quadrilateral is not convex or has three corners in line, one of the new triangles
// turns clockwise or flat and fails the kTiny test.
bool isStrictlyConvex(const ZEL5_Mesh& mesh, const Diamond& pair) {
  const double before =
      ZEL2D_triaOrientation(&mesh, &mesh.trias[pair.k]) + ZEL2D_triaOrientation(&mesh, &mesh.trias[pair.kn]);
  const double first = orientation(mesh, pair.a, pair.b, pair.d), second = orientation(mesh, pair.a, pair.d, pair.c);
  return first >= kTiny && second >= kTiny && std::fabs(before - (first + second)) <= kAreaSlack;
}

// Sides i and j become the outer sides b-d and c-a, and the sides that follow them the new diagonal.
template <class Value>
void moveSideValues(const Diamond& pair, Value* ofFirst, Value* ofSecond) {
  // The value of the old side b-c is overwritten, and the exchange leaves 0 on both sides of the
  // new diagonal, which is an inner side. For i = 0 and j = 2, first[0] takes second[0] and
  // second[2] takes first[1].
  ofFirst[pair.i] = std::exchange(ofSecond[triNext[pair.j]], 0);
  ofSecond[pair.j] = std::exchange(ofFirst[triNext[pair.i]], 0);
}

// The vertices, the references of the sides and the adjacency.
void turnDiagonal(ZEL5_Mesh& mesh, const Diamond& pair) {
  ZEL5_MeshTriangle &first = mesh.trias[pair.k], &second = mesh.trias[pair.kn];
  // Vertex c of the first triangle becomes d, and vertex b of the second becomes a; the other two
  // of each stay where they are.
  first.v[triPrev[pair.i]] = pair.d;
  second.v[triPrev[pair.j]] = pair.a;
  moveSideValues(pair, first.edg, second.edg);

  const int diagonal = codeOf(pair.k, triNext[pair.i]), twin = codeOf(pair.kn, triNext[pair.j]);
  // Both outer neighbours are read before any link is written, since linking the diagonal
  // overwrites the entries that hold them.
  const int beyondFirst = facing(mesh, diagonal), beyondSecond = facing(mesh, twin);
  linkSides(mesh, codeOf(pair.k, pair.i), beyondSecond);
  linkSides(mesh, diagonal, twin);
  linkSides(mesh, codeOf(pair.kn, pair.j), beyondFirst);
}

}  // namespace

int ZEL2D_checkSwap(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, int i, int checkKind) {
  // The neighbour is tested first because diamondAt needs one.
  if (isLocked(mesh->trias[k].tag[i]) || !hasNeighbour(*mesh, k, i)) return 0;
  const Diamond pair = diamondAt(*mesh, k, i);
  // met is dereferenced only when this or the squared test runs, which judgesShapesInMetric
  // decides.
  const auto inMetric = [&](int a, int b, int c) { return anisoQuality(*mesh, *met, a, b, c); };
  const auto inPlane = [&](int a, int b, int c) { return isoQuality(*mesh, a, b, c); };
  const auto gainsInMetric = [&] {
    const auto verdict = clearGainInMetric(*mesh, *met, pair);
    return verdict ? *verdict : improves(pair, inMetric);
  };
  const bool gains = judgesShapesInMetric(met, checkKind) ? gainsInMetric() : improves(pair, inPlane);
  return gains && !wouldBridgeBoundary(*mesh, pair);
}

// Tests only the lock; the neighbour, the convexity and the gain are up to the caller.
int ZEL2D_swapEdge(ZEL5_Mesh* mesh, int k, int i) {
  if (isLocked(mesh->trias[k].tag[i])) return 0;
  const Diamond pair = diamondAt(*mesh, k, i);
  turnDiagonal(*mesh, pair);
  // Moving the tags after the turn is sound, as this uses only the indices i and j of the pair,
  // which the turn does not change.
  moveSideValues(pair, mesh->trias[k].tag, mesh->trias[pair.kn].tag);
  mesh->trias[k].stamp = mesh->trias[pair.kn].stamp = mesh->stamp;
  return 1;
}

int ZEL2D_swapEnforce(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, int i, double bound, int* list) {
  if (!hasNeighbour(*mesh, k, i)) return 0;
  const Diamond pair = diamondAt(*mesh, k, i);
  ZEL5_MeshTriangle &first = mesh->trias[k], &second = mesh->trias[pair.kn];
  if (first.ref != second.ref) return 0;

  // Computed on the vertices that the triangles will have, so that the values can be stored after
  // the turn without measuring again.
  const double firstQuality = isoQuality(*mesh, pair.a, pair.b, pair.d);
  const double secondQuality = isoQuality(*mesh, pair.a, pair.d, pair.c);
  if (firstQuality > bound || secondQuality > bound) return 0;
  if (!isStrictlyConvex(*mesh, pair)) {
    if (mesh->params.debug) printOut("  ## Warning: non convex configuration\n");
    return 0;
  }

  turnDiagonal(*mesh, pair);
  first.quality = firstQuality;
  second.quality = secondQuality;
  // Entry 0 is left untouched, so list needs room for at least three entries.
  list[1] = k;
  list[2] = pair.kn;
  return 1;
}
