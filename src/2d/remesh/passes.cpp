#include "2d/remesh/passes.h"

#include "2d/operators/check_kind.h"
#include "2d/operators/collapse.h"
#include "2d/operators/edge_split.h"
#include "2d/operators/relocation.h"
#include "2d/operators/swap.h"
#include "common/algebra/vec2.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

constexpr int kMaxSwapSweeps = 2;

// At most one collapse for each triangle.
template <class IsTooLong>
int collapseSweep(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int checkKind, IsTooLong isTooLong) {
  int count = 0;
  for (int k = 1; k <= mesh.nt; ++k) {
    if (!isRemeshed(mesh.trias[k])) continue;
    mesh.trias[k].splitMask = 0;
    for (int i = 0; i < 3; ++i) {
      if (!isCollapsible(mesh, k, i) || isTooLong(endsOf(mesh.trias[k], i))) continue;
      if (!tryCollapse(mesh, met, k, i, checkKind)) continue;
      ++count;
      break;
    }
  }
  return count;
}

int collapseUpToHmin(ZEL5_Mesh& mesh, const ZEL5_Sol* met) {
  const double bound = mesh.params.hmin * mesh.params.hmin;
  return collapseSweep(mesh, met, kGeometricCheck,
                       [&](Ends side) { return squaredNorm(position(mesh, side.b) - position(mesh, side.a)) > bound; });
}

int collapseInMetric(ZEL5_Mesh& mesh, const ZEL5_Sol* met, double bound) {
  return collapseSweep(mesh, met, kMetricCheck,
                       [&](Ends side) { return ZEL5_edgeLengthFn(&mesh, met, side.a, side.b) > bound; });
}

struct MeasuredSide {
  int i = -1;
  double length = -1.0;
};

MeasuredSide longestFreeSide(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle& tria) {
  MeasuredSide longest;
  for (int i = 0; i < 3; ++i) {
    if (isFrozen(tria.tag[i])) continue;
    const auto [a, b] = endsOf(tria, i);
    const double length = ZEL5_edgeLengthFn(&mesh, met, a, b);
    if (length > longest.length) longest = {i, length};
  }
  return longest;
}

// At most one swap for each triangle.
int swapSweep(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int checkKind) {
  int count = 0;
  for (int k = 1; k <= mesh.nt; ++k) {
    if (!isRemeshed(mesh.trias[k])) continue;
    for (int i = 0; i < 3; ++i) {
      if (!ZEL2D_checkSwap(&mesh, met, k, i, checkKind)) continue;
      count += ZEL2D_swapEdge(&mesh, k, i);
      break;
    }
  }
  return count;
}

// A point's stamp is the last pass that moved it. One that stays is tried again from its other triangles.
int moveSweep(ZEL5_Mesh& mesh, ZEL5_Sol* met, int pass, int improve) {
  const auto moveInner = hasTensors(met) ? ZEL2D_movintpt_ani : ZEL2D_movintpt_iso;
  int moved = 0, movedOnCurves = 0;
  for (int k = 1; k <= mesh.nt; ++k) {
    if (!isRemeshed(mesh.trias[k])) continue;
    for (int i = 0; i < 3; ++i) {
      ZEL5_MeshPoint& point = mesh.points[mesh.trias[k].v[i]];
      if (point.stamp == pass || isPinned(point) || !tryMove(mesh, met, k, i, moveInner, improve)) continue;
      point.stamp = pass;
      ++moved;
      movedOnCurves += isOnCurve(point);
    }
  }
  if (mesh.params.debug) printOut("     %8d moved, %d geometry\n", moved, movedOnCurves);
  return moved;
}

}  // namespace

int ZEL2D_anaCollapse(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int checkKind) {
  const int count =
      checkKind == kGeometricCheck ? collapseUpToHmin(*mesh, met) : collapseInMetric(*mesh, met, ZEL2D_ANA_SHORT);
  if (count > 0 && isTalkative(*mesh, kPassReportLevel)) printOut("     %8d vertices removed\n", count);
  return count;
}

int ZEL2D_adpcol(ZEL5_Mesh* mesh, const ZEL5_Sol* met) { return collapseInMetric(*mesh, met, ZEL2D_ADP_SHORT); }

int ZEL2D_adpspl(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  const int lastAtStart = mesh->nt;
  int count = 0;
  for (int k = 1; k <= lastAtStart; ++k) {
    if (!isRemeshed(mesh->trias[k])) continue;
    const auto [i, length] = longestFreeSide(*mesh, met, mesh->trias[k]);
    if (length < ZEL2D_ADP_LONG) continue;
    const int ip = splitEdge(*mesh, *met, k, i);
    if (ip == kSplitOutOfMemory) break;
    if (ip != kSplitRefused) ++count;
  }
  return count;
}

int ZEL2D_swpmsh(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int checkKind) {
  ++mesh->stamp;
  int total = 0;
  for (int sweep = 0; sweep < kMaxSwapSweeps; ++sweep) {
    const int swapped = swapSweep(*mesh, met, checkKind);
    if (swapped == 0) break;
    total += swapped;
  }
  if (total > 0 && isTalkative(*mesh, kPassReportLevel)) printOut("     %8d edge swapped\n", total);
  return total;
}

int ZEL2D_movtri(ZEL5_Mesh* mesh, ZEL5_Sol* met, int maxPasses, int improve) {
  for (int ip = 1; ip <= mesh->np; ++ip) mesh->points[ip].stamp = 0;
  int total = 0, passes = 0, moved = 0;
  do {
    moved = moveSweep(*mesh, met, ++passes, improve);
    total += moved;
  } while (passes < maxPasses && moved > 0);
  if (total > 0 && isTalkative(*mesh, kPassReportLevel)) printOut("     %8d vertices moved, %d iter.\n", total, passes);
  return total;
}
