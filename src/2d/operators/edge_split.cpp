#include "2d/operators/edge_split.h"

#include <algorithm>

#include "2d/operators/boundary_curve.h"
#include "2d/operators/scratch.h"
#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// Normalised qualities. A curve must be followed, so it accepts far poorer triangles than an inner edge.
constexpr double kLeastInnerQuality = 2.886751345948129e-05;
constexpr double kLeastCurveQuality = 1e-15;

constexpr int kCurveTrials = 5;

// The worst of the two or four triangles that a split of the side at point ip would make.
double qualityAfterSplit(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, int i, int ip) {
  const auto worseHalf = [&](Local side) {
    const double first = ZEL5_qualityFn(&mesh, met, &trialWith(mesh, codeOf(side.k, triPrev[side.i]), ip));
    return std::min(first, ZEL5_qualityFn(&mesh, met, &trialWith(mesh, codeOf(side.k, triNext[side.i]), ip)));
  };
  double worst = worseHalf({k, i});
  if (hasNeighbour(mesh, k, i)) worst = std::min(worst, worseHalf(decode(facing(mesh, k, i))));
  return kQualityScale * worst;
}

// Draws point ip back from the curve towards the straight midpoint, no further than the triangles need.
bool settleNearCurve(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, int i, int ip) {
  const auto [a, b] = endsOf(mesh.trias[k], i);
  const Vec2 middle = midpoint(position(mesh, a), position(mesh, b)), bulge = position(mesh, ip) - middle;
  const auto place = [&](double t) { store(middle + t * bulge, mesh.points[ip].c); };
  const auto fitsAt = [&](double t) {
    place(t);
    return qualityAfterSplit(mesh, met, k, i, ip) > kLeastCurveQuality;
  };

  if (fitsAt(1.0)) return true;
  double good = 0.0, bad = 1.0;
  for (int trial = 2; trial <= kCurveTrials; ++trial) {
    if (trial == kCurveTrials && good == 0.0) return fitsAt(0.0);
    const double t = 0.5 * (good + bad);
    (fitsAt(t) ? good : bad) = t;
  }
  place(good);
  return true;
}

// Cuts triangle k from point ip on side i to the opposite vertex. k keeps the half at vertex `kept`, one of the
// side's ends, and a new triangle gets the other. Returns that one; its side i still faces what k's does.
int halve(ZEL5_Mesh& mesh, int k, int i, int kept, int ip) {
  const int ceded = 3 - i - kept;
  const int added = ZEL2D_takeFreeTria(&mesh);
  ZEL5_MeshTriangle &first = mesh.trias[k], &second = mesh.trias[added];
  first.splitMask = 0;
  first.stamp = mesh.stamp;
  second = first;

  first.v[ceded] = second.v[kept] = ip;
  first.edg[kept] = first.tag[kept] = 0;
  second.edg[ceded] = second.tag[ceded] = 0;

  facing(mesh, added, i) = facing(mesh, k, i);
  linkSides(mesh, codeOf(added, kept), facing(mesh, k, kept));
  linkSides(mesh, codeOf(k, kept), codeOf(added, ceded));
  return added;
}

}  // namespace

int ZEL2D_newSplitPoint(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i) {
  const int ip = takePointOnSide(*mesh, met, k, i);
  if (ip == kSplitOutOfMemory) {
    printOut("  ## Error: unable to allocate a new point.\n");
    adviseLargerBudget();
  }
  if (ip <= 0) return ip;
  mesh->points[ip].ref = mesh->trias[k].edg[i];

  const bool fits = isOnCurve(mesh->trias[k].tag[i]) ? settleNearCurve(*mesh, met, k, i, ip)
                                                     : qualityAfterSplit(*mesh, met, k, i, ip) >= kLeastInnerQuality;
  if (fits) return ip;
  ZEL2D_releasePoint(mesh, ip);
  return kSplitRefused;
}

int ZEL2D_split1b(ZEL5_Mesh* mesh, int k, int i, int ip) {
  const auto [kn, j] = decode(facing(*mesh, k, i));
  if (!reserveTrias(*mesh, kn != 0 ? 2 : 1, __func__)) {
    reportNoTria();
    return 0;
  }
  // The two old triangles keep their halves at the same end, and so go on facing each other.
  const int added = halve(*mesh, k, i, triNext[i], ip);
  if (kn != 0) linkSides(*mesh, codeOf(added, i), codeOf(halve(*mesh, kn, j, triPrev[j], ip), j));
  return 1;
}

namespace zel {

int takePointOnSide(ZEL5_Mesh& mesh, ZEL5_Sol* met, int k, int i) {
  double at[2], normal[2];
  if (!ZEL2D_bezierCurve(&mesh, k, i, 0.5, at, normal)) return kSplitRefused;
  const int ip = takePoint(mesh, toVec2(at), mesh.trias[k].tag[i], {met});
  if (ip == 0) return kSplitOutOfMemory;
  setNormal(mesh.points[ip], toVec2(normal));
  if (hasValues(met)) ZEL5_interpMetricFn(&mesh, met, k, i, ip, 0.5);
  return ip;
}

int splitEdge(ZEL5_Mesh& mesh, ZEL5_Sol& met, int k, int i) {
  const int ip = ZEL2D_newSplitPoint(&mesh, &met, k, i);
  if (ip <= 0 || ZEL2D_split1b(&mesh, k, i, ip)) return ip;
  ZEL2D_releasePoint(&mesh, ip);
  return kSplitOutOfMemory;
}

}  // namespace zel
