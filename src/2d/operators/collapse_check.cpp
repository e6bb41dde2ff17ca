// Whether a collapse is allowed.
#include <algorithm>
#include <limits>
#include <span>

#include "2d/operators/check_kind.h"
#include "2d/operators/collapse.h"
#include "2d/operators/scratch.h"
#include "2d/operators/split_criteria.h"
#include "2d/topology/balls.h"
#include "2d/topology/quality.h"
#include "common/core/side_tags.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

constexpr double kLeastQuality = 1e-6;  // normalised
constexpr double kLeastQualityKept = 0.001;

// A new side may be this long in the metric, less the length of the collapsed side; and never need be shorter than:
constexpr double kLongestNewSide = 2.0;
constexpr double kLeastLengthBound = 1.6;

// Point p1 is to vanish into p2, along side i of triangle k.
struct Collapse {
  ZEL5_Mesh& mesh;
  const ZEL5_Sol* met;
  int checkKind;
  int k, i;
  int p1, p2;
  bool isOpen;                // side i has no neighbour
  std::span<const int> ball;  // of p1, counter-clockwise from k; it ends with the neighbour, if there is one
};

// The side through which a turn round p1 leaves the corner's triangle.
struct ExitSide {
  int end;
  int tag;
};

ExitSide exitOf(const ZEL5_Mesh& mesh, int corner) {
  const auto [k, i] = decode(corner);
  return {mesh.trias[k].v[triPrev[i]], mesh.trias[k].tag[triNext[i]]};
}

// The two other sides of a triangle that vanishes become one.
bool wouldFuseCurves(const ZEL5_Mesh& mesh, int side) {
  const auto [k, i] = decode(side);
  return isOnCurve(mesh.trias[k].tag[triNext[i]]) && isOnCurve(mesh.trias[k].tag[triPrev[i]]);
}

bool tagsAllow(const Collapse& c) {
  const ZEL5_MeshTriangle& tria = c.mesh.trias[c.k];
  if (isOnCurve(c.mesh.points[c.p1])) {
    if (!isOnCurve(c.mesh.points[c.p2])) return false;
    if (tria.tag[triNext[c.i]] != 0 || tria.tag[triPrev[c.i]] != 0) return false;
  }
  if (wouldFuseCurves(c.mesh, codeOf(c.k, c.i))) return false;
  return c.isOpen || !wouldFuseCurves(c.mesh, facing(c.mesh, c.k, c.i));
}

// Whether the vertices at two corners have a side in common. The ball of a non-manifold point may miss some of its
// triangles, so between two of those only a search of the whole mesh can tell.
bool cornersShareSide(const ZEL5_Mesh& mesh, int corner, int otherCorner) {
  const int a = vertexAt(mesh, corner), b = vertexAt(mesh, otherCorner);
  const auto joins = [&](int k) { return localIndexOf(mesh.trias[k], a) >= 0 && localIndexOf(mesh.trias[k], b) >= 0; };
  for (const auto [k, i] : {decode(corner), decode(otherCorner)}) {
    BallList ball;
    const int size = ZEL2D_bouleList(&mesh, k, i, ball.data(), 1, nullptr);
    if (size > 0) return std::ranges::any_of(std::span(ball).first(size), joins, triaOf);
  }
  for (const int k : usedTrias(mesh)) {
    if (joins(k)) return true;
  }
  return false;
}

// On the boundary, p2 gets a side to the other neighbour of p1. It must not have one already, as it does when the three
// points go round a hole.
bool wouldDoubleSide(const Collapse& c) {
  const auto [last, j] = decode(c.ball.back());
  return c.isOpen && cornersShareSide(c.mesh, codeOf(c.k, triPrev[c.i]), codeOf(last, triPrev[j]));
}

// In a finite-element mesh no inner side may join two boundary points.
bool wouldBridgeBoundary(const Collapse& c) {
  if (!c.mesh.params.femActive || !isOnBoundary(c.mesh.points[c.p2])) return false;
  return std::ranges::any_of(c.ball.first(c.ball.size() - 1), [&](int corner) {
    const ExitSide spoke = exitOf(c.mesh, corner);
    return isOnBoundary(c.mesh.points[spoke.end]) && !isOnBoundary(spoke.tag);
  });
}

// The corners whose triangles outlive the collapse.
std::span<const int> survivorsOf(const Collapse& c) { return c.ball.subspan(1, c.ball.size() - (c.isOpen ? 1 : 2)); }

bool fillsThreeTriangles(const Collapse& c) { return c.ball.size() == 3 && !c.isOpen; }

// Each spoke becomes a side of p2. Towards a curve only the new side of the curve itself is bounded; without that, one
// sweep could eat a whole arc.
bool wouldMakeLongSide(const Collapse& c) {
  if (c.checkKind != kMetricCheck || !hasValues(c.met) || fillsThreeTriangles(c)) return false;
  const double bound = std::max(kLeastLengthBound, kLongestNewSide - ZEL5_edgeLengthFn(&c.mesh, c.met, c.p1, c.p2));
  const bool boundsAll = !isOnCurve(c.mesh.points[c.p2]);
  return std::ranges::any_of(survivorsOf(c), [&](int corner) {
    const ExitSide spoke = exitOf(c.mesh, corner);
    return (boundsAll || isOnCurve(spoke.tag)) && isLongerThan(c.mesh, c.met, spoke.end, c.p2, bound);
  });
}

// Builds in the scratch triangle what the corner's triangle will be, with the tags that it inherits.
const ZEL5_MeshTriangle& trialOf(const Collapse& c, int corner) {
  const int i = decode(corner).i;
  ZEL5_MeshTriangle& trial = trialWith(c.mesh, corner, c.p2);
  if (corner == survivorsOf(c).front()) trial.tag[triPrev[i]] |= sideTag(c.mesh, c.ball.front());
  if (corner == survivorsOf(c).back() && !c.isOpen) trial.tag[triNext[i]] |= sideTag(c.mesh, c.ball.back());
  return trial;
}

// The geometric stage must not make a triangle that it would split again.
bool trialNeedsSplit(const Collapse& c) {
  return c.checkKind == kGeometricCheck && ZEL2D_markSplitEdges(&c.mesh, kScratchTria) != 0;
}

bool allowsGeneralCase(const Collapse& c) {
  const auto quality = judgesShapesInMetric(c.met, c.checkKind) ? ZEL2D_quality_ani : ZEL2D_quality_iso;
  double oldWorst = std::numeric_limits<double>::max(), newWorst = oldWorst;
  for (const int corner : survivorsOf(c)) {
    const ZEL5_MeshTriangle& trial = trialOf(c, corner);
    if (trialNeedsSplit(c)) return false;
    oldWorst = std::min(oldWorst, kQualityScale * quality(&c.mesh, c.met, &c.mesh.trias[triaOf(corner)]));
    newWorst = std::min(newWorst, kQualityScale * quality(&c.mesh, c.met, &trial));
    if (newWorst < kLeastQuality || newWorst < kLeastQualityKept * oldWorst) return false;
  }
  return true;
}

// The triangle that stays covers the three, so its shape needs no test.
bool allowsInnerPointOfThree(const Collapse& c) {
  const ZEL5_MeshTriangle& tria = c.mesh.trias[c.k];
  if (isFrozen(c.mesh.points[c.p1].tag)) return false;
  if (isOnCurve(tria.tag[triPrev[c.i]]) != isOnCurve(tria.tag[c.i])) return false;
  trialOf(c, c.ball[1]);
  return !trialNeedsSplit(c);
}

bool allowsBoundaryPointOfTwo(const Collapse& c) {
  const int64_t ref = c.mesh.trias[c.k].ref, otherRef = c.mesh.trias[triaOf(c.ball[1])].ref;
  if (std::abs(ref) != std::abs(otherRef) || !(exitOf(c.mesh, c.ball[1]).tag & KT_RIDGE)) return false;
  const ZEL5_MeshTriangle& trial = trialOf(c, c.ball[1]);
  return kQualityScale * ZEL2D_quality_iso(&c.mesh, nullptr, &trial) >= kLeastQuality && !trialNeedsSplit(c);
}

}  // namespace

int ZEL2D_checkCollapse(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, int i, int* list, int checkKind) {
  const auto [p1, p2] = endsOf(mesh->trias[k], i);
  Collapse c{*mesh, met, checkKind, k, i, p1, p2, !hasNeighbour(*mesh, k, i), {}};
  if (!tagsAllow(c)) return 0;

  const int ballSize = ZEL2D_bouleList(mesh, k, triNext[i], list, 0, nullptr);
  if (ballSize < (c.isOpen ? 2 : 3)) return 0;
  c.ball = std::span(list, ballSize);
  if (wouldBridgeBoundary(c) || wouldMakeLongSide(c)) return 0;

  const bool isAllowed = ballSize == 2            ? allowsBoundaryPointOfTwo(c)
                         : fillsThreeTriangles(c) ? allowsInnerPointOfThree(c)
                                                  : allowsGeneralCase(c);
  return isAllowed && !wouldDoubleSide(c) ? ballSize : 0;
}

namespace zel {

bool isCollapsible(const ZEL5_Mesh& mesh, int k, int i) {
  const int sideTag = mesh.trias[k].tag[i];
  const auto [p1, p2] = endsOf(mesh.trias[k], i);
  const ZEL5_MeshPoint &vanishing = mesh.points[p1], &kept = mesh.points[p2];
  if (isFrozen(sideTag) || isPinned(vanishing)) return false;
  if (vanishing.tag & KT_RIDGE) return kept.tag & sideTag & KT_RIDGE;
  if (vanishing.tag & KT_REFERENCE) return isOnCurve(kept) && (sideTag & KT_REFERENCE);
  return true;
}

}  // namespace zel
