// Where the curves end, meet, change their reference or turn sharply.
#include <algorithm>

#include "2d/topology/analysis.h"
#include "2d/topology/balls.h"
#include "common/algebra/vec3.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"

using namespace zel;

namespace {

struct Findings {
  int corners = 0, singular = 0, nonManifold = 0;
};

bool turnsSharply(const ZEL5_Mesh& mesh, int ip, int before, int after) {
  const Vec3 u = position3d(mesh, before) - position3d(mesh, ip), w = position3d(mesh, after) - position3d(mesh, ip);
  if (std::min(squaredNorm(u), squaredNorm(w)) <= kTiny) return false;
  // With detection off, rounding must not make a corner of a needle.
  return std::min(dot(u, w) / std::sqrt(squaredNorm(u) * squaredNorm(w)), 1.0) > -mesh.params.angleCos;
}

void classify(ZEL5_Mesh& mesh, int k, int i, Findings& findings) {
  BallList ends, refs;
  int ridges, references;
  ZEL2D_bouleBdyEdges(&mesh, mesh.adja, k, i, ends.data(), refs.data(), &ridges, &references, kMaxBall + 1);

  const int ip = mesh.trias[k].v[i], sides = ridges + references;
  const auto mark = [&](int bit, int& counter) {
    mesh.points[ip].tag |= bit;
    ++counter;
  };
  if (sides == 0) {
    // The curve of an earlier run has gone, and the point can have no normal.
    mesh.points[ip].tag &= ~(kCurveTags | KT_BDY);
  } else if (sides > 2) {
    mark(KT_NONMANIFOLD, findings.nonManifold);
  } else if (sides == 1) {
    mark(KT_CORNER, findings.corners);
    mark(KT_REQUIRED, findings.singular);
  } else if (ridges == 1) {
    mark(KT_REQUIRED, findings.singular);
  } else {
    if (refs[1] != refs[2]) mark(KT_REQUIRED, findings.singular);
    if (turnsSharply(mesh, ip, ends[1], ends[2])) mark(KT_CORNER, findings.corners);
  }
}

// Where the domain touches itself in a point, a ball sees only one of the fans; moving or collapsing the point would
// wreck the others. One boundary side leaves the point for each fan.
void pinTouchingPoints(ZEL5_Mesh& mesh, Findings& findings) {
  constexpr int kLeftOnce = 2;
  forEachSide(mesh, [&](int k, int i) {
    if (hasNeighbour(mesh, k, i)) return;
    ZEL5_MeshPoint& point = mesh.points[endsOf(mesh.trias[k], i).a];
    if (std::exchange(point.count, kLeftOnce) != kLeftOnce) return;
    if (!isSingular(point)) ++findings.nonManifold;
    point.tag |= KT_NONMANIFOLD;
  });
}

}  // namespace

void zel::markPointsToVisit(ZEL5_Mesh& mesh, int ref) {
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].count = ref != kEveryCurve;
  if (ref == kEveryCurve) return;
  forEachSide(mesh, [&](int k, int i) {
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    const auto [a, b] = endsOf(tria, i);
    if (isOnCurve(tria.tag[i]) && tria.edg[i] == ref) mesh.points[a].count = mesh.points[b].count = 0;
  });
}

int ZEL2D_detectSingul(ZEL5_Mesh* mesh, int ref) {
  markPointsToVisit(*mesh, ref);
  Findings findings;
  for (const int k : usedTrias(*mesh)) {
    for (int i = 0; i < 3; ++i) {
      ZEL5_MeshPoint& point = mesh->points[mesh->trias[k].v[i]];
      if (std::exchange(point.count, 1) != 0) continue;
      if (isUsed(point) && isOnCurve(point) && !(point.tag & KT_CORNER)) classify(*mesh, k, i, findings);
    }
  }
  if (ref == kEveryCurve) pinTouchingPoints(*mesh, findings);

  if (loudness(*mesh) > 3 && findings.corners + findings.singular + findings.nonManifold > 0) {
    printOut("     %d corners, %d singular points and %d non manifold points detected\n", findings.corners,
             findings.singular, findings.nonManifold);
  }
  return 1;
}
