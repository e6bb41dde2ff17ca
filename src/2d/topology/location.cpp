#include "2d/topology/location.h"

#include <array>
#include <optional>

#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

// How far below zero a barycentric coordinate may be. The walk's is a multiple of the doubled area.
constexpr double kScanSlack = 1e-18;
constexpr double kWalkSlack = 1e-9;

using SideFlags = std::array<bool, 3>;

// The sides beyond which the point lies; nothing for a flat triangle.
std::optional<SideFlags> sidesTowards(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, int ip) {
  double det = 0, l0 = 0, l1 = 0;
  if (!ZEL2D_coorbary(&mesh, &tria, mesh.points[ip].c, &det, &l0, &l1)) return std::nullopt;
  const double least = -kWalkSlack * ZEL2D_triaOrientation(&mesh, &tria);
  return SideFlags{l0 < least, l1 < least, 1.0 - l0 - l1 < least};
}

// A side towards the point if one leads to a triangle not yet visited, else any such side; -1 at a dead end.
int chooseExit(const ZEL5_Mesh& mesh, int k, const SideFlags& mvDir) {
  for (const bool towards : {true, false}) {
    for (int i = 0; i < 3; ++i) {
      const int next = neighbour(mesh, k, i);
      if (mvDir[i] == towards && next != 0 && mesh.trias[next].stamp != mesh.stamp) return i;
    }
  }
  return -1;
}

int walk(ZEL5_Mesh& mesh, int ip, int k) {
  mesh.stamp += 2;
  int sideBehind = -1;  // the side of k just crossed towards the point
  for (int steps = 1; steps <= mesh.nt && k <= mesh.nt; ++steps) {
    ZEL5_MeshTriangle& tria = mesh.trias[k];
    if (!isUsed(tria)) {
      ++k;
      continue;
    }
    if (tria.stamp == mesh.stamp) {
      if (static Once once; once.first()) {
        reportWarning("ZEL2D_findTria", "numerical problem, please make a bug report.\n");
      }
      return k;
    }
    if (localIndexOf(tria, ip) >= 0) return k;
    tria.stamp = mesh.stamp;

    std::optional<SideFlags> mvDir = sidesTowards(mesh, tria, ip);
    if (!mvDir) return 0;
    // Rounding can put a point that lies on a side outside both its triangles.
    if (sideBehind >= 0) (*mvDir)[sideBehind] = false;
    if (*mvDir == SideFlags{}) return k;

    const int exit = chooseExit(mesh, k, *mvDir);
    if (exit < 0) return 0;
    const Local entry = decode(facing(mesh, k, exit));
    sideBehind = (*mvDir)[exit] ? entry.i : -1;
    k = entry.k;
  }
  return 0;
}

}  // namespace

int ZEL2D_coorbary(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const double* c, double* det, double* l0,
                   double* l1) {
  const Vec2 a = position(*mesh, tria->v[0]);
  const Vec2 ab = position(*mesh, tria->v[1]) - a, ad = position(*mesh, tria->v[2]) - a, ap = toVec2(c) - a;
  *det = cross(ab, ad);
  if (*det < kTiny) {
    if (static Once once; once.first()) reportWarning(__func__, "at least 1 flat triangle. abort.\n");
    return 0;
  }
  *det = 1.0 / *det;
  const double s1 = cross(ap, ad) * *det, s2 = cross(ab, ap) * *det;
  *l0 = 1.0 - (s1 + s2);
  *l1 = s1;
  return 1;
}

int ZEL2D_isInTria(const ZEL5_Mesh* mesh, int k, const double* c) {
  double det = 0, l0 = 0, l1 = 0;
  if (!isUsed(mesh->trias[k]) || !ZEL2D_coorbary(mesh, &mesh->trias[k], c, &det, &l0, &l1)) return 0;
  return l0 > -kScanSlack && l1 > -kScanSlack && 1.0 - (l0 + l1) > -kScanSlack ? k : 0;
}

int ZEL2D_findTria(ZEL5_Mesh* mesh, int ip) { return walk(*mesh, ip, 1); }

int ZEL2D_findTria_exhaust(ZEL5_Mesh* mesh, int ip) { return locateFrom(*mesh, ip, 1); }

namespace zel {

int locateFrom(ZEL5_Mesh& mesh, int ip, int start) {
  if (const int k = walk(mesh, ip, start)) return k;
  if (mesh.params.debug) printOut(" ** exhaustive search of point location.\n");
  for (int k = 1; k <= mesh.nt; ++k) {
    if (ZEL2D_isInTria(&mesh, k, mesh.points[ip].c)) return k;
  }
  if (static Once once; once.first()) {
    reportError("ZEL2D_findTria_exhaust", "unable to find triangle for at least vertex %d.\n", ip);
  }
  return 0;
}

}  // namespace zel
