#include "2d/remesh/edge_analysis.h"

#include <algorithm>
#include <array>

#include "2d/operators/check_kind.h"
#include "2d/operators/edge_points.h"
#include "2d/operators/edge_split.h"
#include "2d/operators/split_criteria.h"
#include "2d/operators/split_patterns.h"
#include "2d/remesh/passes.h"
#include "2d/store/free_lists.h"
#include "2d/topology/lookahead.h"
#include "2d/topology/quality.h"
#include "common/algebra/vec2.h"
#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "ZEL2D_anaelt";
constexpr int kFailure = -1;

constexpr int kMaxSweeps = 19;
constexpr int kBisectionSteps = 4;
// A point counts in its stamp the bisections that have moved it.
constexpr int kMaxBisectionsOfPoint = 3;

Vec2 midpointOf(const ZEL5_Mesh& mesh, int k, int i) {
  const auto [a, b] = endsOf(mesh.trias[k], i);
  return midpoint(position(mesh, a), position(mesh, b));
}

// Choosing the edges

// In a finite-element mesh no inner side may join two boundary points.
bool bridgesBoundary(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, int i) {
  const auto [a, b] = endsOf(tria, i);
  return mesh.params.femActive && isOnBoundary(mesh.points[a]) && isOnBoundary(mesh.points[b]) &&
         !isOnBoundary(tria.tag[i]);
}

bool markSides(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, int checkKind) {
  ZEL5_MeshTriangle& tria = mesh.trias[k];
  if (!isRemeshed(tria) || isFrozen(tria.tag[0] | tria.tag[1] | tria.tag[2])) return false;
  tria.splitMask = 0;
  if (checkKind == kGeometricCheck && ZEL2D_markSplitEdges(&mesh, k) == 0) return false;
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = endsOf(tria, i);
    const bool isLong = checkKind == kMetricCheck && isLongerThan(mesh, met, a, b, ZEL2D_ANA_LONG);
    if (isLong || bridgesBoundary(mesh, tria, i)) tria.splitMask |= bitOfSide(i);
  }
  return tria.splitMask != 0;
}

// Gives side i of triangle k its point, unless the neighbour has. A curve of no length loses its mark instead.
bool providePoint(ZEL5_Mesh& mesh, ZEL5_Sol* met, EdgeHash& hash, int k, int i) {
  const auto [a, b] = endsOf(mesh.trias[k], i);
  if (hash.find(a, b) != 0) return true;

  const int ip = takePointOnSide(mesh, met, k, i);
  if (ip == kSplitRefused) {
    mesh.trias[k].splitMask &= ~bitOfSide(i);
    return true;
  }
  if (ip == kSplitOutOfMemory) {
    reportError(kRoutine, "unable to allocate a new point.\n");
    adviseLargerBudget();
    return false;
  }
  if (hash.insert(a, b, ip)) return true;
  ZEL2D_releasePoint(&mesh, ip);
  if (static Once once; once.first()) {
    reportError(kRoutine, "unable to create point on at least 1 edge.\n Exit program.\n");
  }
  return false;
}

// The number of triangles that ask for a split, or kFailure.
int proposeSplits(ZEL5_Mesh& mesh, ZEL5_Sol* met, EdgeHash& hash, int checkKind) {
  int proposed = 0;
  for (const int k : usedTrias(mesh)) {
    prefetchVertices(mesh, met, k);
    prefetchSides(mesh, hash, k);
    if (!markSides(mesh, met, k, checkKind)) continue;
    ++proposed;
    for (int i = 0; i < 3; ++i) {
      if ((mesh.trias[k].splitMask & bitOfSide(i)) && !providePoint(mesh, met, hash, k, i)) return kFailure;
    }
  }
  return proposed;
}

// Placing the points

// Hands each triangle whose pattern is not valid to the remedy, and returns their number. A remedy changes the points
// of the neighbours too, so only a sweep that finds none proves all patterns valid.
int sweepInvalid(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const EdgeHash& hash,
                 void (*remedy)(ZEL5_Mesh&, const ZEL5_Sol*, int, const SidePoints&)) {
  int invalid = 0;
  for (const int k : usedTrias(mesh)) {
    prefetchVertices(mesh, nullptr, k);
    prefetchSides(mesh, hash, k);
    int32_t& mask = mesh.trias[k].splitMask;
    if (mask == 0) continue;
    const SidePoints vx = pointsOn(mesh, hash, k);
    mask = maskOf(vx);
    if (mask == 0 || splitIsValid(mesh, met, k, vx.data())) continue;
    ++invalid;
    remedy(mesh, met, k, vx);
  }
  return invalid;
}

// Puts the points at the straight midpoints. False when they were all there already.
bool straighten(ZEL5_Mesh& mesh, int k, const SidePoints& vx) {
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    if (vx[i] == 0) continue;
    const Vec2 middle = midpointOf(mesh, k, i);
    moved |= squaredNorm(position(mesh, vx[i]) - middle) > 0.0;
    store(middle, mesh.points[vx[i]].c);
  }
  return moved;
}

void bisectOrStraighten(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, const SidePoints& vx) {
  if (std::ranges::any_of(vx, [&](int ip) { return ip != 0 && mesh.points[ip].stamp >= kMaxBisectionsOfPoint; })) {
    straighten(mesh, k, vx);
    return;
  }
  ZEL2D_bisectSplitPoints(&mesh, met, k, vx.data());
  for (const int ip : vx) {
    if (ip != 0) ++mesh.points[ip].stamp;
  }
}

// A triangle so thin that even its midpoints give a flat child is not split at all. Each point is straightened once and
// withdrawn once at most, so sweeps with this remedy come to an end.
void straightenOrWithdraw(ZEL5_Mesh& mesh, const ZEL5_Sol* /*met*/, int k, const SidePoints& vx) {
  if (!straighten(mesh, k, vx)) withdraw(mesh, vx);
}

// Leaves every pattern valid, with the points as near to their curves as that allows.
void settlePoints(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const EdgeHash& hash) {
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].stamp = 0;
  int total = 0, invalid = 0;
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    invalid = sweepInvalid(mesh, met, hash, bisectOrStraighten);
    if (invalid == 0) break;
    total += invalid;
  }
  if (mesh.params.debug && total > 0) {
    printOut("     %d corrected,  %d invalid\n", total, invalid);
    flushOut();
  }
  while (invalid > 0) invalid = sweepInvalid(mesh, met, hash, straightenOrWithdraw);
}

int abandon(ZEL5_Mesh& mesh, const EdgeHash& hash, int npAtStart) {
  withdrawAll(mesh, hash, npAtStart);
  return kFailure;
}

}  // namespace

int ZEL2D_anaelt(ZEL5_Mesh* mesh, ZEL5_Sol* met, int checkKind) {
  const int npAtStart = mesh->np;
  EdgeHash hash(*mesh);
  if (!hash.create(npAtStart, int64_t{3} * npAtStart)) return kFailure;

  int proposed = proposeSplits(*mesh, met, hash, checkKind);
  if (proposed == kFailure) return abandon(*mesh, hash, npAtStart);
  if (proposed == 0) return 0;
  proposed += propagateMarks(*mesh, hash);
  if (mesh->params.debug) {
    printOut("     %d analyzed  %d proposed\n", mesh->nt, proposed);
    flushOut();
  }

  settlePoints(*mesh, met, hash);
  if (!reserveForSplits(*mesh, __func__)) return abandon(*mesh, hash, npAtStart);
  return splitMarked(*mesh, met, hash);
}

int ZEL2D_bisectSplitPoints(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, const int* vx) {
  std::array<Vec2, 3> middle{}, bulge{};
  for (int i = 0; i < 3; ++i) {
    if (vx[i] == 0) continue;
    middle[i] = midpointOf(*mesh, k, i);
    bulge[i] = position(*mesh, vx[i]) - middle[i];
  }
  const auto place = [&](double t) {
    for (int i = 0; i < 3; ++i) {
      if (vx[i] != 0) store(middle[i] + t * bulge[i], mesh->points[vx[i]].c);
    }
  };

  double good = 0.0, bad = 1.0;
  for (int step = 0; step < kBisectionSteps; ++step) {
    const double t = 0.5 * (good + bad);
    place(t);
    (splitIsValid(*mesh, met, k, vx) ? good : bad) = t;
  }
  place(good);
  return 1;
}
