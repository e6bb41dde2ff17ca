#include "2d/remesh/passes.h"

#include <bit>

#include "2d/operators/check_kind.h"
#include "2d/operators/collapse.h"
#include "2d/operators/edge_split.h"
#include "2d/operators/relocation.h"
#include "2d/operators/swap.h"
#include "2d/topology/ball_walk.h"
#include "2d/topology/lookahead.h"
#include "2d/topology/quality.h"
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
    prefetchVertices(mesh, met, k);
    if (!isRemeshed(mesh.trias[k])) continue;
    mesh.trias[k].splitMask = 0;
    for (int i = 0; i < 3; ++i) {
      if (isTooLong(endsOf(mesh.trias[k], i)) || !isCollapsible(mesh, k, i)) continue;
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

// The length is chosen once for the sweep, so that the anisotropic one inlines.
int collapseInMetric(ZEL5_Mesh& mesh, const ZEL5_Sol* met, double bound) {
  if (ZEL5_edgeLengthFn == ZEL2D_lencurv_ani) {
    return collapseSweep(mesh, met, kMetricCheck,
                         [&](Ends side) { return isLongerInMetric(mesh, met, side.a, side.b, bound); });
  }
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

// Settles from the squared lengths in the metric that no free side reaches the bound; false where it takes the lengths.
bool hasNoLongFreeSide(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, const ZEL5_MeshTriangle& tria, double bound) {
  for (int i = 0; i < 3; ++i) {
    if (isFrozen(tria.tag[i])) continue;
    const auto [a, b] = endsOf(tria, i);
    if (isClearlyLonger(position(mesh, a), position(mesh, b), metricAt(met, a), metricAt(met, b), bound) != false) {
      return false;
    }
  }
  return true;
}

// What a swap pass knows of each triangle, kept in its stamp: whether it or a neighbour has changed since the pass
// began, and which of its sides were refused since the two triangles of the side last changed. A pass takes the
// stamps up to kCodes below its own, which no older one can hold; any other stamp means unchanged, and none refused.
class SwapLedger {
 public:
  static constexpr int kCodes = 16;

  explicit SwapLedger(ZEL5_Mesh& mesh) : mesh_(mesh) {}

  // All its sides when the triangle has changed, else the others given; less those refused.
  int sidesToTry(int k, int others) const {
    const int code = codeOf(k);
    return ((code & kUnchanged) != 0 ? others : 7) & ~code;
  }

  // A swap gives its two triangles the pass's own stamp, changed with no side refused; their neighbours forget the
  // refusals of the sides that they share with them.
  void noteSwap(int k) {
    for (int i = 0; i < 3; ++i) {
      if (const int twin = facing(mesh_, k, i)) setCode(triaOf(twin), codeOf(triaOf(twin)) & ~(1 << decode(twin).i));
    }
  }
  void noteRefusal(int k, int i) {
    setCode(k, codeOf(k) | 1 << i);
    if (const int twin = facing(mesh_, k, i)) setCode(triaOf(twin), codeOf(triaOf(twin)) | 1 << decode(twin).i);
  }
  void stampNeighbours(int k) {
    for (int i = 0; i < 3; ++i) {
      const int kn = neighbour(mesh_, k, i);
      setCode(kn, codeOf(kn) & ~kUnchanged);
    }
  }

 private:
  static constexpr int kUnchanged = 8;

  int codeOf(int k) const {
    const int code = mesh_.stamp - mesh_.trias[k].stamp;
    return code >= 0 && code < kCodes ? code : kUnchanged;
  }
  void setCode(int k, int code) { mesh_.trias[k].stamp = mesh_.stamp - code; }

  ZEL5_Mesh& mesh_;
};

// A swap remakes the triangle beyond the side as well, which must then be remeshed too. One of negative reference would
// hand its vertices to the triangle on this side, and a vertex that only such triangles had has been given no size.
bool isBesideRemeshed(const ZEL5_Mesh& mesh, int k, int i) {
  return hasNeighbour(mesh, k, i) && isRemeshed(mesh.trias[neighbour(mesh, k, i)]);
}

// At most one swap for each triangle. A side that was refused is not tried again, from either triangle, until one of
// the two has changed: a swap stamps its triangles and their neighbours, only those have sides to try twice, and of
// these the ledger leaves out the refused ones whose triangles have not changed since.
int swapSweep(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int checkKind, bool isFirst, SwapLedger& ledger) {
  const auto sidesToTry = [&](int k) {
    int beyond = 0;
    for (int i = 0; isFirst && i < 3; ++i) beyond |= (neighbour(mesh, k, i) > k) << i;
    return ledger.sidesToTry(k, beyond);
  };
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    prefetchDiamonds(mesh, hasTensors(met) ? met : nullptr, k, sidesToTry);
    if (!isRemeshed(mesh.trias[k])) {
      ledger.stampNeighbours(k);  // it leaves its sides to them
      continue;
    }
    for (unsigned sides = sidesToTry(k); sides != 0; sides &= sides - 1) {
      const int i = std::countr_zero(sides);
      if (!isBesideRemeshed(mesh, k, i) || !ZEL2D_checkSwap(&mesh, met, k, i, checkKind)) {
        ledger.noteRefusal(k, i);
        continue;
      }
      const int kn = neighbour(mesh, k, i);
      count += ZEL2D_swapEdge(&mesh, k, i);
      for (const int changed : {k, kn}) {
        ledger.noteSwap(changed);
        ledger.stampNeighbours(changed);
      }
      break;
    }
  }
  return count;
}

// Which points a move pass need not try, kept in their stamps: those that it has moved, and those that are stuck, which
// means that a move was refused and nothing in the ball has changed since.
class MoveLedger {
 public:
  explicit MoveLedger(ZEL5_Mesh& mesh) : mesh_(mesh) {
    for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].stamp = 0;
  }

  void beginPass() { ++pass_; }
  int passes() const { return pass_; }

  bool isWorthTrying(int k, int i) const {
    const ZEL5_MeshPoint& point = mesh_.points[mesh_.trias[k].v[i]];
    return point.stamp != pass_ && point.stamp != kStuck && !isPinned(point);
  }

  // A point of a curve may fare better from another triangle: that breaks the tie between two equal sides differently.
  void noteRefusal(int corner) {
    if (isOnCurve(pointAt(corner))) return;
    pointAt(corner).stamp = kStuck;
    ++stuck_;
  }

  void noteMove(int corner) {
    pointAt(corner).stamp = pass_;
    if (stuck_ == 0) return;
    forEachSpoke(mesh_, mesh_.adja, corner, [&](Spoke spoke) {
      if (int32_t& stamp = pointAt(spoke.farCorner()).stamp; stamp == kStuck) {
        stamp = 0;
        --stuck_;
      }
      return true;
    });
  }

 private:
  static constexpr int kStuck = -1;

  ZEL5_MeshPoint& pointAt(int corner) const { return mesh_.points[vertexAt(mesh_, corner)]; }

  ZEL5_Mesh& mesh_;
  int pass_ = 0;
  int stuck_ = 0;
};

int moveSweep(ZEL5_Mesh& mesh, ZEL5_Sol* met, int improve, MoveLedger& ledger) {
  const auto moveInner = hasTensors(met) ? ZEL2D_movintpt_ani : ZEL2D_movintpt_iso;
  BallLookahead lookahead(mesh, hasTensors(met) ? met : nullptr,
                          [&](int k, int i) { return ledger.isWorthTrying(k, i); });
  int moved = 0, movedOnCurves = 0;
  for (int k = 1; k <= mesh.nt; ++k) {
    lookahead.reach(k);
    if (!isRemeshed(mesh.trias[k])) continue;
    for (int i = 0; i < 3; ++i) {
      if (!ledger.isWorthTrying(k, i)) continue;
      if (tryMove(mesh, met, k, i, moveInner, improve)) {
        ledger.noteMove(codeOf(k, i));
        ++moved;
        movedOnCurves += isOnCurve(mesh.points[mesh.trias[k].v[i]]);
      } else {
        ledger.noteRefusal(codeOf(k, i));
      }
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
  const bool isInMetric = ZEL5_edgeLengthFn == ZEL2D_lencurv_ani;
  int count = 0;
  for (int k = 1; k <= lastAtStart; ++k) {
    prefetchVertices(*mesh, met, k);
    if (!isRemeshed(mesh->trias[k])) continue;
    if (isInMetric && hasNoLongFreeSide(*mesh, *met, mesh->trias[k], ZEL2D_ADP_LONG)) continue;
    const auto [i, length] = longestFreeSide(*mesh, met, mesh->trias[k]);
    if (length < ZEL2D_ADP_LONG) continue;
    const int ip = splitEdge(*mesh, *met, k, i);
    if (ip == kSplitOutOfMemory) break;
    if (ip != kSplitRefused) ++count;
  }
  return count;
}

int ZEL2D_swpmsh(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int checkKind) {
  // Past the stamp that a pass may have set one above the mesh's.
  mesh->stamp += SwapLedger::kCodes + 1;
  SwapLedger ledger(*mesh);
  int total = 0;
  for (int sweep = 0; sweep < kMaxSwapSweeps; ++sweep) {
    const int swapped = swapSweep(*mesh, met, checkKind, sweep == 0, ledger);
    if (swapped == 0) break;
    total += swapped;
  }
  if (total > 0 && isTalkative(*mesh, kPassReportLevel)) printOut("     %8d edge swapped\n", total);
  return total;
}

int ZEL2D_movtri(ZEL5_Mesh* mesh, ZEL5_Sol* met, int maxPasses, int improve) {
  MoveLedger ledger(*mesh);
  int total = 0, moved = 0;
  do {
    ledger.beginPass();
    moved = moveSweep(*mesh, met, improve, ledger);
    total += moved;
  } while (ledger.passes() < maxPasses && moved > 0);
  if (total > 0 && isTalkative(*mesh, kPassReportLevel)) {
    printOut("     %8d vertices moved, %d iter.\n", total, ledger.passes());
  }
  return total;
}
