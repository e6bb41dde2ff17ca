#include "2d/levelset/cut.h"

#include <algorithm>
#include <array>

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

// Stamps of the points. All others have 0.
constexpr int kBesideLevel = 1;
constexpr int kMadeByCut = 2;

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

// The point where the level crosses side i of triangle k; 0, after the report, when the table cannot grow.
int makeCutPoint(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, int k, int i) {
  const auto [a, b] = endsOf(mesh.trias[k], i);
  const double zero = ls.values[a] / (ls.values[a] - ls.values[b]);
  const double s = zero > kFirstFraction ? std::min(zero, kLastFraction) : kFirstFraction;

  const int ip = takePoint(mesh, position(mesh, a) + s * (position(mesh, b) - position(mesh, a)), 0, {&met, &ls});
  if (ip == 0) {
    reportError(kRoutine, "unable to allocate a new point.\n");
    adviseLargerBudget();
    return 0;
  }
  mesh.points[ip].stamp = kMadeByCut;
  ls.values[ip] = 0;
  if (met.values) ZEL5_interpMetricFn(&mesh, &met, k, i, ip, s);
  return ip;
}

bool makeCutPoints(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, EdgeHash& cutPoints) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const Ends side = endsOf(mesh.trias[k], i);
      if (!isBesideLevel(mesh, side) || !changesSign(ls, side) || !mayBeCut(mesh, mesh.trias[k], i)) continue;
      if (cutPoints.find(side.a, side.b) != 0) continue;
      const int ip = makeCutPoint(mesh, ls, met, k, i);
      if (ip == 0 || !cutPoints.insert(side.a, side.b, ip)) return false;
    }
  }
  return true;
}

void releaseCutPoints(ZEL5_Mesh& mesh) {
  for (int ip = mesh.np; ip > 0; --ip) {
    if (mesh.points[ip].stamp == kMadeByCut) ZEL2D_releasePoint(&mesh, ip);
  }
}

std::array<int, 3> pointsOnSides(const ZEL5_MeshTriangle& tria, const EdgeHash& cutPoints) {
  std::array<int, 3> vx{};
  for (int i = 0; i < 3; ++i) vx[i] = cutPoints.find(tria.v[triNext[i]], tria.v[triPrev[i]]);
  return vx;
}

// A triangle of a material that is not split follows its neighbour too, or the mesh would not be conforming.
void setSplitMasks(ZEL5_Mesh& mesh, const EdgeHash& cutPoints) {
  for (const int k : usedTrias(mesh)) {
    ZEL5_MeshTriangle& tria = mesh.trias[k];
    const std::array vx = pointsOnSides(tria, cutPoints);
    tria.splitMask = 0;
    for (int i = 0; i < 3; ++i) tria.splitMask |= vx[i] != 0 ? bitOfSide(i) : 0;
  }
}

int splitMarked(ZEL5_Mesh& mesh, const ZEL5_Sol& met, const EdgeHash& cutPoints) {
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].splitMask == 0) continue;
    if (!splitByMask(mesh, &met, k, pointsOnSides(mesh.trias[k], cutPoints).data())) return 0;
    ++count;
  }
  return count;
}

// Does all that can fail, and changes no triangle but for its mask.
bool prepareSplits(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met, EdgeHash& cutPoints) {
  if (!makeCutPoints(mesh, ls, met, cutPoints)) return false;
  setSplitMasks(mesh, cutPoints);
  return reserveForSplits(mesh, kRoutine);
}

}  // namespace

int ZEL2D_cuttri(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met) {
  const int crossed = stampCrossedSides(*mesh, *ls);
  if (crossed == 0) return 1;

  EdgeHash cutPoints(*mesh);
  if (!cutPoints.create(crossed, int64_t{2} * crossed)) return 0;
  if (!prepareSplits(*mesh, *ls, *met, cutPoints)) {
    releaseCutPoints(*mesh);
    return 0;
  }
  const int count = splitMarked(*mesh, *met, cutPoints);
  if (count > 0 && isTalkative(*mesh, 5)) printOut("     %7d splitted\n", count);
  return count;
}
