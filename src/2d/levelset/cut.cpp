#include "2d/levelset/cut.h"

#include <algorithm>
#include <array>

#include "2d/operators/edge_points.h"
#include "2d/operators/split_patterns.h"
#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/algebra/vec2.h"
#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/materials.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "ZEL2D_cuttri";

// A new point keeps this far from the ends of its side, as fractions of it.
constexpr double kFirstFraction = 1e-6;
constexpr double kLastFraction = 0.999999;

// The stamp of the ends of crossed sides.
constexpr int kBesideLevel = 1;

bool changesSign(const ZEL5_Sol& ls, Ends side) {
  const double a = ls.values[side.a], b = ls.values[side.b];
  return std::fabs(a) > kVanishing && std::fabs(b) > kVanishing && a * b < 0;
}

bool isBesideLevel(const ZEL5_Mesh& mesh, Ends side) {
  return mesh.points[side.a].stamp == kBesideLevel && mesh.points[side.b].stamp == kBesideLevel;
}

// Stamps the ends of the crossed sides. The result only estimates their number, but is 0 only when there is none.
int stampCrossedSides(ZEL5_Mesh& mesh, const ZEL5_Sol& ls) {
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].stamp = 0;
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      if (mesh.params.isosurf && !isOnBoundary(mesh.trias[k].tag[i])) continue;
      const Ends side = endsOf(mesh.trias[k], i);
      if (!changesSign(ls, side) || isBesideLevel(mesh, side)) continue;
      mesh.points[side.a].stamp = mesh.points[side.b].stamp = kBesideLevel;
      ++count;
    }
  }
  return count;
}

bool mayBeCut(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, int i) {
  if (mesh.params.isosurf && !(tria.tag[i] & KT_REFERENCE)) return false;
  int inner = 0, outer = 0;
  return ZEL5_MultiMat_isSplit(&mesh, mesh.params.isosurf ? tria.edg[i] : tria.ref, &inner, &outer);
}

// Makes and records the point where the level crosses side i of triangle k. A failure is reported.
bool makeCutPoint(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, EdgeHash& cutPoints, int k, int i) {
  const auto [a, b] = endsOf(mesh.trias[k], i);
  const double zero = ls.values[a] / (ls.values[a] - ls.values[b]);
  const double s = zero > kFirstFraction ? std::min(zero, kLastFraction) : kFirstFraction;

  const int ip = takePoint(mesh, position(mesh, a) + s * (position(mesh, b) - position(mesh, a)), 0, {&met, &ls});
  if (ip == 0) {
    reportError(kRoutine, "unable to allocate a new point.\n");
    adviseLargerBudget();
    return false;
  }
  ls.values[ip] = 0;
  if (met.values) ZEL5_interpMetricFn(&mesh, &met, k, i, ip, s);
  if (cutPoints.insert(a, b, ip)) return true;
  ZEL2D_releasePoint(&mesh, ip);
  return false;
}

bool makeCutPoints(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, EdgeHash& cutPoints) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const Ends side = endsOf(mesh.trias[k], i);
      if (!isBesideLevel(mesh, side) || !changesSign(ls, side) || !mayBeCut(mesh, mesh.trias[k], i)) continue;
      if (cutPoints.find(side.a, side.b) == 0 && !makeCutPoint(mesh, ls, met, cutPoints, k, i)) return false;
    }
  }
  return true;
}

// Where the point will lie once the mesh is unscaled. Far from the origin the caller's coordinates are much coarser
// than those of the unit box.
Vec2 roundedAsUnscaled(const ZEL5_Params& params, Vec2 p) {
  if (params.delta == 0) return p;
  const Vec2 corner = toVec2(params.bboxMin);
  return (1 / params.delta) * ((params.delta * p + corner) - corner);
}

bool splitStaysValid(ZEL5_Mesh& mesh, const ZEL5_Sol& met, int k, const SidePoints& vx) {
  if (!splitIsValid(mesh, &met, k, vx.data())) return false;
  const std::array exact{position(mesh, vx[0]), position(mesh, vx[1]), position(mesh, vx[2])};
  for (int i = 0; i < 3; ++i) store(roundedAsUnscaled(mesh.params, exact[i]), mesh.points[vx[i]].c);
  const bool isValid = splitIsValid(mesh, &met, k, vx.data());
  for (int i = 0; i < 3; ++i) store(exact[i], mesh.points[vx[i]].c);
  return isValid;
}

// Where a steep level set passes close to two vertices, or crosses a sliver, a child's area can drown in the rounding.
bool areSplitsValid(ZEL5_Mesh& mesh, const ZEL5_Sol& met, const EdgeHash& cutPoints) {
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].splitMask == 0 || splitStaysValid(mesh, met, k, pointsOn(mesh, cutPoints, k))) continue;
    reportError(kRoutine, "cutting triangle %d would make a flat or inverted one.\n", ZEL2D_packedTriaIndex(&mesh, k));
    return false;
  }
  return true;
}

// Does all that can fail, and changes no triangle but for its mask.
bool prepareSplits(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, EdgeHash& cutPoints) {
  if (!makeCutPoints(mesh, ls, met, cutPoints)) return false;
  propagateMarks(mesh, cutPoints);
  return areSplitsValid(mesh, met, cutPoints) && reserveForSplits(mesh, kRoutine);
}

}  // namespace

int ZEL2D_cuttri(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met) {
  const int crossed = stampCrossedSides(*mesh, *ls);
  if (crossed == 0) return 1;

  EdgeHash cutPoints(*mesh);
  if (!cutPoints.create(crossed, int64_t{2} * crossed)) return 0;
  const int npAtStart = mesh->np;
  // Sides that only materials that are not split cross leave nothing to cut, as does a level that crosses no side.
  if (prepareSplits(*mesh, *ls, *met, cutPoints)) return std::max(splitMarked(*mesh, met, cutPoints), 1);
  withdrawAll(*mesh, cutPoints, npAtStart);
  return 0;
}
