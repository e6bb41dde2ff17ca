/*
 * Surrounds the points of a mesh with a rectangle of four extra points and two triangles, and
 * later removes what still hangs on those corners. addBox puts the box in place, with its corners
 * as the last points, and emptyBox goes back to the two bare triangles. ZEL2D_markBBtriangles must
 * stamp the triangles before ZEL2D_removeBBtriangles deletes those with a negative stamp and
 * releases the corners.
 */
#include "2d/generate/box.h"

#include <algorithm>
#include <array>

#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

constexpr const char* kGeneration = "ZEL2D_zel2d2";

constexpr double kMargin = 0.5;
constexpr int kOutsideRef = 3;

std::array<Vec2, kBoxCorners> cornersRound(const ZEL5_Params& params) {
  // Sizes are divided by delta, which must not be 0. Bounds from (0, 0) to (2, 1) with delta 2
  // give corners from (-0.5, -0.5) to (1.5, 1).
  const Vec2 extent = (1.0 / params.delta) * (toVec2(params.bboxMax) - toVec2(params.bboxMin));
  const Vec2 low{-kMargin, -kMargin}, high = extent + Vec2{kMargin, kMargin};
  return {low, {low.x, high.y}, {high.x, low.y}, high};
}

bool addCorners(ZEL5_Mesh& mesh, ZEL5_Sol* met) {
  // The corners must come last, whatever slots an earlier run has freed.
  mesh.npFree = chainFreePoints(mesh, mesh.np + 1);
  const auto corners = cornersRound(mesh.params);
  // When a corner finds no slot, those already taken are released from the end, which relies on np
  // stepping back each time.
  for (int taken = 0; taken < kBoxCorners; ++taken) {
    if (takePoint(mesh, corners[taken], 0, {met}) != 0) continue;
    reportError(kGeneration, "unable to allocate a %snew point.\n", taken == 2 ? " " : "");
    adviseLargerBudget();
    while (taken-- > 0) ZEL2D_releasePoint(&mesh, mesh.np);
    return false;
  }
  return true;
}

// Needs two free slots.
void triangulateCorners(ZEL5_Mesh& mesh) {
  const int p1 = mesh.np - 3, p2 = p1 + 1, p3 = p1 + 2, p4 = p1 + 3;
  const int upper = ZEL2D_takeFreeTria(&mesh);
  const int lower = ZEL2D_takeFreeTria(&mesh);
  std::ranges::copy(std::array{p1, p4, p2}, mesh.trias[upper].v);
  std::ranges::copy(std::array{p1, p3, p4}, mesh.trias[lower].v);
  // Both triangles hold the diagonal from p1 to p4. It lies opposite p2, vertex 2 of the upper
  // one, and opposite p3, vertex 1 of the lower one.
  linkSides(mesh, codeOf(upper, 2), codeOf(lower, 1));
}

}  // namespace

namespace zel {

bool addBox(ZEL5_Mesh& mesh, ZEL5_Sol* met) {
  // Triangle slots are secured first, so a failure here leaves no corners behind.
  if (!reserveTrias(mesh, 2, kGeneration)) {
    reportError(kGeneration, "unable to allocate a new element.\n");
    adviseLargerBudget();
    return false;
  }
  if (!addCorners(mesh, met)) return false;
  triangulateCorners(mesh);
  return true;
}

// The corners must still be the last four points, because triangulateCorners finds them by
// counting back from np.
void emptyBox(ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) ZEL2D_releaseTria(&mesh, k);
  mesh.nt = 0;
  mesh.ntFree = chainFreeTrias(mesh, 1);
  triangulateCorners(mesh);
}

bool touchesBox(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria) {
  return std::ranges::max(tria.v) > lastInputPoint(mesh);
}

void releaseBoxCorners(ZEL5_Mesh& mesh) {
  const int first = lastInputPoint(mesh) + 1;
  for (int corner = 0; corner < kBoxCorners; ++corner) ZEL2D_releasePoint(&mesh, first + corner);
}

}  // namespace zel

int ZEL2D_stampBBtriangle(ZEL5_Mesh* mesh, int k, int ip1, int ip2, int ip3, int ip4, int stamp) {
  ZEL5_MeshTriangle& tria = mesh->trias[k];
  const auto isCorner = [&](int ip) { return ip == ip1 || ip == ip2 || ip == ip3 || ip == ip4; };
  const bool isOutside = std::ranges::any_of(tria.v, isCorner);
  if (isOutside) tria.ref = kOutsideRef;
  // The sign carries the verdict: with stamp 7, a triangle that has a corner gets -7 and the
  // others get 7.
  tria.stamp = isOutside ? -stamp : stamp;
  return tria.stamp;
}

int ZEL2D_markBBtriangles(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/) {
  const int stamp = ++mesh->stamp, np = mesh->np;
  int undetermined = 0;
  for (const int k : usedTrias(*mesh)) {
    if (ZEL2D_stampBBtriangle(mesh, k, np - 3, np - 2, np - 1, np, stamp) == 0) ++undetermined;
  }
  if (mesh->params.debug) printOut(" ** how many undetermined triangles ? %d\n", undetermined);
  return 1;
}

int ZEL2D_removeBBtriangles(ZEL5_Mesh* mesh) {
  for (const int k : usedTrias(*mesh)) {
    if (mesh->trias[k].stamp < 0) removeTria(*mesh, k);
  }
  releaseBoxCorners(*mesh);
  return 1;
}
