/*
 * Builds the tensor of a curve point from the triangles around it. ZEL2D_defmetbdy_2d gathers that
 * ball, lengthsAt merges the local parameters found in it with the global ones, and curveSidesOf
 * picks the two curve sides. The curvature of these sides sets the size along the curve, while
 * hmax sets the size across it. The point's normal then turns both into a tensor.
 */
#include "2d/sizing/boundary_metric.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>

#include "2d/sizing/curvature.h"
#include "2d/sizing/local_parameters.h"
#include "2d/topology/balls.h"
#include "common/algebra/sym2.h"
#include "common/core/messages.h"
#include "common/metric/size_map.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "ZEL2D_defmetbdy_2d";

using Ball = std::span<const int>;

// The first local parameter replaces the global value, even by a looser one; the further ones only tighten it.
struct Lengths {
  double hmin, hmax, hausd;
  bool hasLocalSizes = false, hasLocalHausd = false;

  // With a global hmax of 1, local values of 2, 1.5 and 3 give 2, then 1.5, and 1.5 again. Because
  // hmin only rises and hmax only falls after the first entry, the two can cross; lengthsAt deals
  // with that.
  void include(const ZEL5_LocalParam* local) {
    if (!local) return;
    hmin = hasLocalSizes ? std::max(hmin, local->hmin) : local->hmin;
    hmax = hasLocalSizes ? std::min(hmax, local->hmax) : local->hmax;
    hasLocalSizes = true;
    // Only an entry for an edge changes hausd; those for triangles and vertices set the sizes
    // alone.
    if (local->entity != ZEL5_Edg) return;
    hausd = hasLocalHausd ? std::min(hausd, local->hausd) : local->hausd;
    hasLocalHausd = true;
  }
};

Lengths lengthsAt(const ZEL5_Mesh& mesh, int ip, Ball ball) {
  constexpr double kRescueRatio = 5;
  const ZEL5_Params& params = mesh.params;
  Lengths lengths{params.hmin, params.hmax, params.hausd};
  for (const int corner : ball) {
    const ZEL5_MeshTriangle& tria = mesh.trias[triaOf(corner)];
    lengths.include(findLocalParam(params, ZEL5_Triangle, tria.ref));
    for (int j = 0; j < 3; ++j) {
      if (isOnCurve(tria.tag[j])) lengths.include(findLocalParam(params, ZEL5_Edg, tria.edg[j]));
    }
  }
  lengths.include(findLocalParam(params, ZEL5_Vertex, mesh.points[ip].ref));

  if (lengths.hmin > lengths.hmax) {
    if (static Once once; once.first()) {
      reportWarning(kRoutine, "Non compatible local parameters:\n hmin (%.15lg) > hmax (%.15lg).\nhmax ignored.",
                    lengths.hmin, lengths.hmax);
    }
    // The lower bound wins: an hmin of 0.3 against an hmax of 0.2 gives an hmax of 1.5.
    lengths.hmax = kRescueRatio * lengths.hmin;
  }
  return lengths;
}

// The two curve sides at the ball's centre. One that lies between two triangles is met twice, with the same far end.
std::optional<std::array<Ends, 2>> curveSidesOf(const ZEL5_Mesh& mesh, Ball ball) {
  std::array<Ends, 2> sides{};
  // Points are numbered from 1, so the initial zeros match no far end.
  std::array<int, 2> farEnds{};
  int count = 0;
  for (const int corner : ball) {
    const auto [k, i] = decode(corner);
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    for (const auto& [side, far] : {std::pair{triNext[i], triPrev[i]}, std::pair{triPrev[i], triNext[i]}}) {
      if (!isOnCurve(tria.tag[side]) || tria.v[far] == farEnds[0] || tria.v[far] == farEnds[1]) continue;
      if (count == 2) {
        if (static Once once; once.first()) {
          reportWarning(kRoutine, "at least 1 point at the intersection of 3 edges. abort.\n");
        }
        return std::nullopt;
      }
      farEnds[count] = tria.v[far];
      sides[count++] = endsOf(tria, side);
    }
  }
  if (count == 2) return sides;
  if (static Once once; once.first()) {
    reportWarning(kRoutine, "at least 1 point that is notat the intersection of 2 edges. abort.\n");
  }
  return std::nullopt;
}

// Works on squared sizes, since the tensor needs 1/h^2. With hausd 0.01, a curvature of 2 allows 8
// * 0.01 / 2 = 0.04, a size of 0.2; a flatter second side leaves that as it is. A side that is
// straight, or has no curvature to give, sets no limit below hmax.
double squaredSizeAlong(const ZEL5_Mesh& mesh, const std::array<Ends, 2>& sides, const Lengths& lengths) {
  double squared = lengths.hmax * lengths.hmax;
  for (const Ends ends : sides) {
    const double curvature = curvatureOf(mesh, ends).value_or(0);
    if (curvature < kTiny) continue;
    squared = std::max(lengths.hmin * lengths.hmin, std::min(squared, squaredChordLength(curvature, lengths.hausd)));
  }
  return squared;
}

}  // namespace

int ZEL2D_defmetbdy_2d(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i) {
  const int ip = mesh->trias[k].v[i];
  BallList list;
  const Ball ball(list.data(), ZEL2D_bouleList(mesh, k, i, list.data(), 0, nullptr));
  const Lengths lengths = lengthsAt(*mesh, ip, ball);
  const auto sides = curveSidesOf(*mesh, ball);
  if (!sides) return 0;

  const double along = 1.0 / squaredSizeAlong(*mesh, *sides, lengths), across = eigenvalueOfSize(lengths.hmax);
  const auto [x, y] = normalAt(mesh->points[ip]);
  // The normal (x, y) carries the eigenvalue across, and the tangent (-y, x) carries along. For
  // the normal (0, 1), along 25 and across 1 give {25, 0, 1}: a size of 0.2 in x and 1 in y. The
  // normal must have unit length, or the sizes would be scaled.
  setTensor(*met, ip, {along * y * y + across * x * x, x * y * (across - along), along * x * x + across * y * y});
  // The stamp keeps setGeometricMetrics from computing this point again from another triangle.
  mesh->points[ip].stamp = ZEL5_SIZEMAP_BDY;
  return 1;
}
