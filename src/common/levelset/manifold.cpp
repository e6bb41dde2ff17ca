#include "common/levelset/manifold.h"

#include <optional>

#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/levelset/level.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

enum class Sense { forward, backward };

// A triangle that a turn round a point has just entered.
struct Entered {
  int k;
  const ZEL5_MeshTriangle& tria;
  int i;     // where it has the point
  int side;  // through which it was entered
};

// Turns round the point of a corner until a triangle entered stops the turn or is the home triangle, and returns the
// corner there; 0 at the boundary.
template <class Stops>
int turnUntil(const ZEL5_Mesh& mesh, int corner, Sense sense, int home, Stops stops) {
  const bool forward = sense == Sense::forward;
  while ((corner = forward ? turnForward(mesh, corner) : turnBackward(mesh, corner)) != 0) {
    const auto [k, i] = decode(corner);
    if (stops(Entered{k, mesh.trias[k], i, forward ? triPrev[i] : triNext[i]}) || k == home) break;
  }
  return corner;
}

// A point on the boundary of the domain has an open fan of triangles. The corner where that fan starts, turning
// forward from there; 0 when the point lies inside.
int fanStart(const ZEL5_Mesh& mesh, int corner) {
  const int home = triaOf(corner);
  for (int previous = corner; (previous = turnBackward(mesh, corner)) != 0; corner = previous) {
    if (triaOf(previous) == home) return 0;
  }
  return corner;
}

// The corners of an open fan, from its start, of which counts(k, i) is true.
template <class Counts>
int countInFan(const ZEL5_Mesh& mesh, int start, Counts counts) {
  int count = 0;
  for (int corner = start; corner != 0; corner = turnForward(mesh, corner)) {
    const auto [k, i] = decode(corner);
    count += counts(k, i);
  }
  return count;
}

// So many branches of a curve may meet on the boundary of the domain: one that ends there, or two that touch it.
constexpr int kBranchesOnBoundary = 2;

// Each crossing belongs to one triangle of a ball: a zero at the first end of the far side counts, one at the second
// end does not.
bool isCrossing(double first, double second) {
  return !isOnLevel(second) && (std::fabs(first) <= ZEL2D_LS_SNAP || first * second <= 0);
}

// Whether triangle k, whose side i lies on the boundary, has off the level and of opposite signs the far vertices of
// the triangles beside it at its vertex i. Should the level vanish on k, whichever side of it k ends on, the curve
// still passes once through that vertex. That holds for a turn of reference ref only when k and both triangles beside
// it have that reference: a turn stops at another, and would miss the branch that runs along k.
bool liesBetweenSignsOnBoundary(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i, int ref) {
  if (hasNeighbour(mesh, k, i) || mesh.trias[k].ref != ref) return false;
  int signs = 0;
  for (const int side : {triNext[i], triPrev[i]}) {
    const int across = facing(mesh, k, side);
    if (across == 0) return false;
    const auto [kk, j] = decode(across);
    const double far = ls.values[mesh.trias[kk].v[j]];
    if (isOnLevel(far) || mesh.trias[kk].ref != ref) return false;
    signs += far > 0 ? 1 : -1;
  }
  return signs == 0;
}

// The next triangle through which the level leaves a zero point; 0 when the boundary or another material comes first.
// Nothing when the level runs along the far side of a triangle on the way, but for a side on the boundary between
// triangles of either sign and of the same reference.
std::optional<int> nextCrossing(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i, Sense sense) {
  bool isFlat = false, leftMaterial = false;
  const int corner = turnUntil(mesh, codeOf(k, i), sense, k, [&](const Entered& entered) {
    const auto [a, b] = endsOf(entered.tria, entered.i);
    isFlat = isOnLevel(ls.values[a]) && isOnLevel(ls.values[b]) &&
             !liesBetweenSignsOnBoundary(mesh, ls, entered.k, entered.i, mesh.trias[k].ref);
    leftMaterial = entered.tria.ref != mesh.trias[k].ref && entered.tria.edg[entered.side] != mesh.params.isoref;
    return isFlat || leftMaterial || isCrossing(ls.values[a], ls.values[b]);
  });
  if (isFlat) return std::nullopt;
  return leftMaterial ? 0 : triaOf(corner);
}

// The triangles of an open fan through which the level may leave its point: those that it crosses, and those on which
// it vanishes, whose sign the conditioning has still to settle. References do not stop the count: without materials
// the cut merges them.
int branchesInFan(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int start) {
  return countInFan(mesh, start, [&](int k, int i) {
    const auto [a, b] = endsOf(mesh.trias[k], i);
    return isCrossing(ls.values[a], ls.values[b]) || (isOnLevel(ls.values[a]) && isOnLevel(ls.values[b]));
  });
}

// With iso = 2 the cut may mark a side in one of its two triangles only: either mark counts.
bool endsRegion(const ZEL5_Mesh& mesh, int k, int i) {
  if (!hasNeighbour(mesh, k, i)) return true;
  if (showsCurveBySides(mesh)) return isCutBySides(mesh, codeOf(k, i));
  return mesh.trias[neighbour(mesh, k, i)].ref != mesh.trias[k].ref;
}

bool isInnerCurveSide(const ZEL5_Mesh& mesh, int k, int i) {
  if (!hasNeighbour(mesh, k, i)) return false;
  if (showsCurveBySides(mesh)) return isCutBySides(mesh, codeOf(k, i));
  return mesh.trias[k].edg[i] == mesh.params.isoref && endsRegion(mesh, k, i);
}

// The sides of an open fan that the curve runs along.
int curveSidesInFan(const ZEL5_Mesh& mesh, int start) {
  return countInFan(mesh, start, [&](int k, int i) { return isInnerCurveSide(mesh, k, triNext[i]); });
}

bool hasLoneTriangle(const ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    if (endsRegion(mesh, k, 0) && endsRegion(mesh, k, 1) && endsRegion(mesh, k, 2)) return true;
  }
  return false;
}

void reportNonManifold(const ZEL5_Mesh& mesh, int k, int i) {
  printErr("   *** Topological problem\n");
  printErr("       non manifold curve at point %d\n", mesh.trias[k].v[i]);
  printErr("       non manifold curve at tria %d (ip %d)\n", ZEL5_triaOrdinalFn(&mesh, k), i);
}

}  // namespace

bool zel::isCrowdedOnBoundary(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i) {
  const int start = fanStart(mesh, codeOf(k, i));
  return start != 0 && branchesInFan(mesh, ls, start) > kBranchesOnBoundary;
}

int ZEL5_ismaniball(const ZEL5_Mesh* mesh, const ZEL5_Sol* ls, int k, int i) {
  if (const int start = fanStart(*mesh, codeOf(k, i))) {
    if (branchesInFan(*mesh, *ls, start) <= kBranchesOnBoundary) return 1;
  } else {
    const std::optional<int> ahead = nextCrossing(*mesh, *ls, k, i, Sense::forward);
    if (!ahead || ahead == k) return 0;
    const std::optional<int> behind = nextCrossing(*mesh, *ls, k, i, Sense::backward);
    if (!behind) return 0;
    if (ahead == behind) return 1;
  }

  if (static Once once; once.first()) {
    reportWarning(__func__, "unsnap at least 1 point (point %d in tri %d).\n",
                  ZEL5_pointOrdinalFn(mesh, mesh->trias[k].v[i]), ZEL5_triaOrdinalFn(mesh, k));
  }
  return 0;
}

int ZEL5_isoCurveManifoldAt(const ZEL5_Mesh* mesh, int k, int i) {
  const bool bySides = showsCurveBySides(*mesh);
  const int ref = mesh->trias[k].ref;
  const auto crossesCurve = [&](const Entered& at) { return isCutBySides(*mesh, codeOf(at.k, at.side)); };
  const auto leaves = [&](const Entered& at) { return bySides ? crossesCurve(at) : at.tria.ref != ref; };
  const auto returns = [&](const Entered& at) { return bySides ? crossesCurve(at) : at.tria.ref == ref; };

  if (const int start = fanStart(*mesh, codeOf(k, i))) return curveSidesInFan(*mesh, start) <= kBranchesOnBoundary;
  // Once left, the region of k may be entered again only at k.
  const int outside = turnUntil(*mesh, codeOf(k, i), Sense::forward, k, leaves);
  return triaOf(turnUntil(*mesh, outside, Sense::forward, k, returns)) == k;
}

int ZEL5_chkmanimesh(const ZEL5_Mesh* mesh) {
  if (static Once once; hasLoneTriangle(*mesh) && once.first()) {
    reportWarning(__func__, "at least 1 triangle with 3 boundary edges.\n");
  }
  for (const int k : usedTrias(*mesh)) {
    for (int side = 0; side < 3; ++side) {
      if (!isInnerCurveSide(*mesh, k, side) || ZEL5_isoCurveManifoldAt(mesh, k, triNext[side])) continue;
      reportNonManifold(*mesh, k, triNext[side]);
      return 0;
    }
  }
  if (isVerbose(*mesh, 0)) printOut("  *** Manifold implicit surface.\n");
  return 1;
}
