#include "2d/motion/repairs.h"

#include <optional>

#include "2d/operators/check_kind.h"
#include "2d/operators/collapse.h"
#include "2d/operators/edge_split.h"
#include "2d/operators/relocation.h"
#include "2d/operators/swap.h"
#include "2d/store/free_lists.h"
#include "2d/store/solution_values.h"
#include "common/algebra/vec2.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

constexpr int kSwapSweeps = 2;
constexpr int kMoveSweeps = 5;

double squaredLength(const ZEL5_Mesh& mesh, Ends side) {
  return squaredNorm(position(mesh, side.b) - position(mesh, side.a));
}

// The first of equal ones; nothing when no length is a number.
std::optional<int> longestSide(const ZEL5_Mesh& mesh, int k) {
  std::optional<int> longest;
  double bound = -1;
  for (int i = 0; i < 3; ++i) {
    if (const double length = squaredLength(mesh, endsOf(mesh.trias[k], i)); length > bound) {
      bound = length;
      longest = i;
    }
  }
  return longest;
}

void averageValues(ZEL5_Sol& sol, Ends side, int ip) {
  if (!sol.values) return;
  for (int j = 0; j < sol.size; ++j) valuesAt(sol, ip)[j] = 0.5 * (valuesAt(sol, side.a)[j] + valuesAt(sol, side.b)[j]);
}

// The new point, or one of the codes of splitEdge. The point may have grown its table, so the displacement must catch
// up before any triangle uses it.
int splitMovingEdge(ZEL5_Mesh& mesh, ZEL5_Sol& disp, ZEL5_Sol& met, int k, int i) {
  const Ends side = endsOf(mesh.trias[k], i);
  const int ip = ZEL2D_newSplitPoint(&mesh, &met, k, i);
  if (ip <= 0) return ip;
  if (!reserveValues(mesh, disp, mesh.npmax) || !ZEL2D_split1b(&mesh, k, i, ip)) {
    ZEL2D_releasePoint(&mesh, ip);
    return kSplitOutOfMemory;
  }
  averageValues(disp, side, ip);
  // A tensor keeps what the interpolation gave it.
  if (met.size == 1) averageValues(met, side, ip);
  return ip;
}

// Offers the sides of each marked triangle to an operator, until it takes one.
template <class Operator>
int sweepSides(ZEL5_Mesh& mesh, int step, Operator takes) {
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].mark == step && (takes(k, 0) || takes(k, 1) || takes(k, 2))) ++count;
  }
  return count;
}

// A point moves at most once in a sweep, and then has the sweep's stamp.
int sweepPoints(ZEL5_Mesh& mesh, ZEL5_Sol& met, int step, int stamp) {
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].mark != step) continue;
    for (int i = 0; i < 3; ++i) {
      ZEL5_MeshPoint& point = mesh.points[mesh.trias[k].v[i]];
      if (point.stamp == stamp || isPinned(point) || !tryMove(mesh, &met, k, i, ZEL2D_movintpt_iso, 0)) continue;
      point.stamp = stamp;
      ++count;
    }
  }
  return count;
}

// Until a sweep does nothing.
template <class Sweep>
int repeatAtMost(int times, Sweep sweep) {
  int total = 0;
  for (int done = 0; done < times; ++done) {
    const int count = sweep();
    if (count == 0) break;
    total += count;
  }
  return total;
}

}  // namespace

int ZEL2D_spllag(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int step, int* warn) {
  *warn = 0;
  const double bound = mesh->params.hmax * mesh->params.hmax;
  int count = 0;
  for (const int k : usedTrias(*mesh)) {
    const ZEL5_MeshTriangle tria = mesh->trias[k];
    if (tria.mark != step) continue;
    const std::optional<int> i = longestSide(*mesh, k);
    if (!i) {
      if (static Once once; once.first()) {
        reportWarning(__func__, "at least 1 tria whose all edges are required or of length null.\n");
      }
      continue;
    }
    if (isFrozen(tria.tag[*i]) || squaredLength(*mesh, endsOf(tria, *i)) < bound) continue;
    const int ip = splitMovingEdge(*mesh, *disp, *met, k, *i);
    if (ip == kSplitOutOfMemory) break;
    if (ip != kSplitRefused) ++count;
  }
  return count;
}

int ZEL2D_coltetlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, int step) {
  const double bound = mesh->params.hmin * mesh->params.hmin;
  return sweepSides(*mesh, step, [&](int k, int i) {
    return isCollapsible(*mesh, k, i) && squaredLength(*mesh, endsOf(mesh->trias[k], i)) <= bound &&
           tryCollapse(*mesh, met, k, i, kMetricCheck);
  });
}

int ZEL2D_swapeltlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, double /*ratio*/, int step) {
  const auto swaps = [&](int k, int i) {
    return ZEL2D_checkSwap(mesh, met, k, i, kMetricCheck) && ZEL2D_swapEdge(mesh, k, i);
  };
  return repeatAtMost(kSwapSweeps, [&] { return sweepSides(*mesh, step, swaps); });
}

int ZEL2D_moveltlag(ZEL5_Mesh* mesh, ZEL5_Sol* met, int step) {
  int stamp = 1;
  for (int ip = 1; ip <= mesh->np; ++ip) mesh->points[ip].stamp = stamp;
  return repeatAtMost(kMoveSweeps, [&] { return sweepPoints(*mesh, *met, step, ++stamp); });
}
