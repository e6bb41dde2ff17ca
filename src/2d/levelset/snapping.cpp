#include "2d/levelset/snapping.h"

#include <algorithm>
#include <span>
#include <utility>

#include "2d/topology/balls.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/levelset/level.h"
#include "common/levelset/manifold.h"

using namespace zel;

namespace {

// The stamp of a point whose snap may still be undone.
constexpr int kOnTrial = 1;

struct Snaps {
  CountedScratch<double> before;  // the values that the snapped points had; null when there was no memory
  int made = 0, undone = 0;
};

Snaps snapSmallValues(ZEL5_Mesh& mesh, ZEL5_Sol& ls, OnRefusal onRefusal) {
  Snaps snaps{makeCountedScratch<double>(mesh, mesh.npmax + size_t{1}, "temporary table", onRefusal)};
  if (!snaps.before) return snaps;
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].stamp = 0;
  for (const int ip : usedPoints(mesh)) {
    if (!isOnLevel(ls.values[ip])) continue;
    snaps.before[ip] = std::exchange(ls.values[ip], 0.0);
    mesh.points[ip].stamp = kOnTrial;
    ++snaps.made;
  }
  return snaps;
}

bool isOnTrial(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].stamp == kOnTrial; }

void unsnap(ZEL5_Mesh& mesh, ZEL5_Sol& ls, Snaps& snaps, int ip) {
  ls.values[ip] = snaps.before[ip] < 0 ? -ZEL2D_LS_UNSNAP : ZEL2D_LS_UNSNAP;
  mesh.points[ip].stamp = 0;
  ++snaps.undone;
}

// Each snapped point is judged once, from the first triangle in which the level crosses the side opposite it.
void unsnapBranchPoints(ZEL5_Mesh& mesh, ZEL5_Sol& ls, Snaps& snaps) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const int ip = mesh.trias[k].v[i];
      const auto [a, b] = endsOf(mesh.trias[k], i);
      if (!isOnTrial(mesh, ip) || isOnLevel(ls.values[b]) || ls.values[a] * ls.values[b] > 0) continue;
      if (!ZEL5_ismaniball(&mesh, &ls, k, i)) unsnap(mesh, ls, snaps, ip);
      mesh.points[ip].stamp = 0;
    }
  }
}

// Taking a point off the level can add branches at a zero on the boundary that was judged before it. Such zeros are
// judged again, until none changes.
void unsnapCrowdedBoundaryPoints(ZEL5_Mesh& mesh, ZEL5_Sol& ls, Snaps& snaps) {
  for (bool changed = true; changed;) {
    changed = false;
    for (const int k : usedTrias(mesh)) {
      for (int i = 0; i < 3; ++i) {
        const int ip = mesh.trias[k].v[i];
        if (!isOnLevel(ls.values[ip]) || !isCrowdedOnBoundary(mesh, ls, k, i)) continue;
        unsnap(mesh, ls, snaps, ip);
        changed = true;
      }
    }
  }
}

// What lies round vertex i of triangle k: the signs of its neighbours off the level, and whether it lies on the
// boundary at a corner of a triangle on which the level vanishes.
struct Surroundings {
  bool positive = false, negative = false;
  bool besideFlatOnBoundary = false;
};

Surroundings surroundingsOf(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i) {
  BallList ball;
  int open = 0;
  const int size = ZEL2D_bouleList(&mesh, k, i, ball.data(), 1, &open);
  Surroundings around;
  for (const int corner : std::span(ball.data(), size)) {
    const auto& v = mesh.trias[triaOf(corner)].v;
    for (const int ip : v) {
      around.positive |= ls.values[ip] >= ZEL2D_LS_SNAP;
      around.negative |= ls.values[ip] <= -ZEL2D_LS_SNAP;
    }
    around.besideFlatOnBoundary |= open && std::ranges::all_of(v, [&](int ip) { return isOnLevel(ls.values[ip]); });
  }
  return around;
}

// A zero whose neighbours off the level all have one sign is no crossing, and leaves the level by that sign. On the
// boundary, a zero at a corner of a triangle on which the level vanishes stays, so that the triangle is left outside
// whole, in whatever order its corners come.
void unsnapLoneZeros(const ZEL5_Mesh& mesh, ZEL5_Sol& ls) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      double& value = ls.values[mesh.trias[k].v[i]];
      if (!isOnLevel(value)) continue;
      const Surroundings around = surroundingsOf(mesh, ls, k, i);
      if (!around.besideFlatOnBoundary) value = (int{around.positive} - int{around.negative}) * ZEL2D_LS_UNSNAP;
    }
  }
}

void unsnapAlongReferenceSides(ZEL5_Mesh& mesh, ZEL5_Sol& ls, Snaps& snaps) {
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(mesh.trias[k], i);
      // Here only being unsnapped ends a trial, so the points on trial are those on the level.
      if ((mesh.trias[k].tag[i] & KT_REFERENCE) && isOnTrial(mesh, a) && isOnTrial(mesh, b)) unsnap(mesh, ls, snaps, a);
    }
  }
}

void printSnaps(const ZEL5_Mesh& mesh, const Snaps& snaps) {
  if (!isTalkative(mesh, 5) || snaps.made == 0) return;
  printOut("     %8d points snapped, %d corrected\n", snaps.made, snaps.undone);
}

}  // namespace

int ZEL2D_snapLevelSet(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  Snaps snaps = snapSmallValues(*mesh, *ls, OnRefusal::exitLineOnStderr);
  if (!snaps.before) return 0;
  unsnapBranchPoints(*mesh, *ls, snaps);
  unsnapCrowdedBoundaryPoints(*mesh, *ls, snaps);
  unsnapLoneZeros(*mesh, *ls);
  printSnaps(*mesh, snaps);
  return 1;
}

int ZEL2D_snapLevelSet_bdy(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  Snaps snaps = snapSmallValues(*mesh, *ls, OnRefusal::exitLine);
  if (!snaps.before) return 0;
  unsnapAlongReferenceSides(*mesh, *ls, snaps);
  printSnaps(*mesh, snaps);
  return 1;
}
