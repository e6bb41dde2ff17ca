#include "2d/operators/relocation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <type_traits>

#include "2d/operators/boundary_curve.h"
#include "2d/operators/scratch.h"
#include "2d/topology/balls.h"
#include "2d/topology/quality.h"
#include "common/algebra/sym2.h"
#include "common/core/messages.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// For the worst quality of the ball, not normalised.
constexpr double kLeastQuality = 1e-6;
constexpr double kLeastQualityKept = 0.3;
constexpr double kRequiredGain = 1.02;

// The part of a curve side, or of the way to the rim of the ball, that one move covers.
constexpr double kStep = 0.1;

using Ball = std::span<const int>;

// The two other vertices of the corner's triangle, counter-clockwise.
Ends rimOf(const ZEL5_Mesh& mesh, int corner) {
  const auto [k, i] = decode(corner);
  return endsOf(mesh.trias[k], i);
}

// The verdict of isAcceptable() in the metric from the squared qualities, which saves their roots; none where one is
// too close to its bound or out of its range.
std::optional<bool> clearVerdictInMetric(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, Ball ball, double factor) {
  const auto squared = [&](int corner, int ip) {
    const auto [k, i] = decode(corner);
    std::array<int, 3> v = std::to_array(mesh.trias[k].v);
    v[i] = ip;
    return squaredAnisoQuality(mesh, met, v[0], v[1], v[2]);
  };
  double newWorst = std::numeric_limits<double>::max();
  for (const int corner : ball) newWorst = std::min(newWorst, squared(corner, kScratchPoint));
  if (newWorst < 0.0) return std::nullopt;
  const auto isGood = isClearlyAbove(newWorst, kLeastQuality * kLeastQuality);
  if (isGood != true) return isGood;

  bool isSure = true;
  for (const int corner : ball) {
    const double old = squared(corner, vertexAt(mesh, corner));
    const auto isMatched = old < 0.0 ? std::nullopt : isClearlyAbove(newWorst, factor * factor * old);
    if (isMatched == true) return true;
    isSure = isSure && isMatched.has_value();
  }
  return isSure ? std::optional(false) : std::nullopt;
}

// The trial point has no metric of its own: a quality in the metric takes that of the two other vertices.
template <class Quality>
bool isAcceptable(ZEL5_Mesh& mesh, const ZEL5_Sol* met, Ball ball, Quality quality, double factor) {
  double newWorst = std::numeric_limits<double>::max();
  for (const int corner : ball)
    newWorst = std::min(newWorst, quality(&mesh, met, &trialWith(mesh, corner, kScratchPoint)));

  // What holds against any one of the old triangles holds against the worst.
  const auto isMatched = [&](int corner) {
    return newWorst >= factor * quality(&mesh, met, &mesh.trias[triaOf(corner)]);
  };
  return newWorst >= kLeastQuality && std::ranges::any_of(ball, isMatched);
}

template <class Quality>
bool moveIfAcceptable(ZEL5_Mesh& mesh, const ZEL5_Sol* met, Ball ball, Vec2 target, Quality quality, int improve) {
  store(target, mesh.points[kScratchPoint].c);
  const double factor = improve ? kRequiredGain : kLeastQualityKept;
  std::optional<bool> verdict;
  if constexpr (std::is_same_v<Quality, decltype(ZEL5_qualityFn)>) {
    if (quality == ZEL2D_quality_ani) verdict = clearVerdictInMetric(mesh, *met, ball, factor);
  }
  if (!(verdict ? *verdict : isAcceptable(mesh, met, ball, quality, factor))) return false;
  store(target, mesh.points[vertexAt(mesh, ball.front())].c);
  return true;
}

struct CurveSide {
  int end = 0;  // the far one
  int k = 0, i = 0;
  double step = 0.0;  // the side's parameter one step away from the centre of the ball
};

using CurveSides = std::array<CurveSide, 2>;

// A side inside the ball is met twice. False for a third one.
bool addOnce(CurveSides& sides, const CurveSide& found) {
  for (CurveSide& side : sides) {
    if (side.end == 0) side = found;
    if (side.end == found.end) return true;
  }
  return false;
}

// The two curve sides at the centre of the ball; none, after a warning, when there are more or fewer.
std::optional<CurveSides> curveSidesOf(const ZEL5_Mesh& mesh, Ball ball, const char* routine) {
  CurveSides sides;
  for (const int corner : ball) {
    const auto [k, i] = decode(corner);
    const auto [p1, p2] = rimOf(mesh, corner);
    for (const CurveSide& side : {CurveSide{p2, k, triNext[i], 1.0 - kStep}, CurveSide{p1, k, triPrev[i], kStep}}) {
      if (!isOnCurve(mesh.trias[k].tag[side.i]) || addOnce(sides, side)) continue;
      if (static Once once; once.first()) {
        reportWarning(routine, "at least 1 point at the intersection of 3 edges. abort.\n");
      }
      return std::nullopt;
    }
  }
  if (sides[1].end != 0) return sides;
  if (static Once once; once.first()) reportWarning(routine, "non singular point at end of edge.\n");
  return std::nullopt;
}

// The sum of the vectors from the centre to the centroids of the triangles, weighted by their areas in the metric.
Vec2 pullOf(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, Ball ball, Vec2 centre) {
  Vec2 pull{0.0, 0.0};
  for (const int corner : ball) {
    const auto [p1, p2] = rimOf(mesh, corner);
    const Vec2 u1 = position(mesh, p1) - centre, u2 = position(mesh, p2) - centre;
    const double density1 = std::sqrt(determinant(tensorAt(met, p1)));
    const double density2 = std::sqrt(determinant(tensorAt(met, p2)));
    pull += (kThird * (0.5 * std::fabs(cross(u1, u2)))) * (density1 * u1 + density2 * u2);
  }
  return pull;
}

// The factor that takes the direction from the centre to the rim of the ball.
std::optional<double> reachAlong(const ZEL5_Mesh& mesh, Ball ball, Vec2 centre, Vec2 direction, const char* routine) {
  for (const int corner : ball) {
    const auto [p1, p2] = rimOf(mesh, corner);
    const Vec2 u1 = position(mesh, p1) - centre, u2 = position(mesh, p2) - centre;
    const double past1 = cross(u1, direction), before2 = cross(direction, u2);
    if (past1 >= 0.0 && before2 >= 0.0) {
      if (past1 + before2 < kTiny) return std::nullopt;
      return cross(u1, u2) / (past1 + before2);
    }
  }
  if (static Once once; once.first()) reportError(routine, "impossible to locate at least 1 gradient - abort.\n");
  return std::nullopt;
}

}  // namespace

int ZEL2D_movedgpt(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ballSize, const int* list, int improve) {
  const Ball ball(list, ballSize);
  const auto sides = curveSidesOf(*mesh, ball, __func__);
  if (!sides) return 0;

  const int ip = vertexAt(*mesh, ball.front());
  const auto extentOf = [&](const CurveSide& side) {
    return hasTensors(met) ? ZEL2D_lencurv_ani(mesh, met, ip, side.end)
                           : squaredNorm(position(*mesh, side.end) - position(*mesh, ip));
  };
  const auto& [first, second] = *sides;
  const CurveSide& longer = extentOf(first) > extentOf(second) ? first : second;

  double target[2], normal[2];
  if (!ZEL2D_bezierCurve(mesh, longer.k, longer.i, longer.step, target, normal)) return 0;
  if (!moveIfAcceptable(*mesh, met, ball, toVec2(target), ZEL5_qualityFn, improve)) return 0;
  setNormal(mesh->points[ip], toVec2(normal));
  return 1;
}

int ZEL2D_movintpt_iso(ZEL5_Mesh* mesh, ZEL5_Sol* /*met*/, int ballSize, const int* list, int improve) {
  const Ball ball(list, ballSize);
  double totalArea = 0.0;
  Vec2 moment{0.0, 0.0};
  for (const int corner : ball) {
    const auto [a, b] = rimOf(*mesh, corner);
    const Vec2 p0 = position(*mesh, vertexAt(*mesh, corner)), p1 = position(*mesh, a), p2 = position(*mesh, b);
    const double area = 0.5 * std::fabs(orientation(p0, p1, p2));
    totalArea += area;
    moment += (kThird * area) * (p0 + p1 + p2);
  }
  if (totalArea < kTiny) return 0;
  const auto inlinedQuality = [](auto... arguments) { return ZEL2D_quality_iso(arguments...); };
  return moveIfAcceptable(*mesh, nullptr, ball, (1.0 / totalArea) * moment, inlinedQuality, improve);
}

int ZEL2D_movintpt_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ballSize, const int* list, int improve) {
  const Ball ball(list, ballSize);
  if (ball.empty()) return 0;
  const int ip = vertexAt(*mesh, ball.front());
  const Vec2 centre = position(*mesh, ip);
  const Sym2 metric = tensorAt(*met, ip);
  if (determinant(metric) < kTiny) return 0;

  const Sym2 adjugate{metric.m22, -metric.m12, metric.m11};
  const Vec2 direction = adjugate * pullOf(*mesh, *met, ball, centre) / determinant(metric);
  const auto reach = reachAlong(*mesh, ball, centre, direction, __func__);
  return reach && moveIfAcceptable(*mesh, met, ball, centre + (kStep * *reach) * direction, ZEL5_qualityFn, improve);
}

namespace zel {

bool tryMove(ZEL5_Mesh& mesh, ZEL5_Sol* met, int k, int i, decltype(ZEL2D_movintpt_iso)* moveInner, int improve) {
  BallList ball;
  const int ballSize = ZEL2D_bouleList(&mesh, k, i, ball.data(), 0, nullptr);
  const auto move = isOnCurve(mesh.points[mesh.trias[k].v[i]]) ? ZEL2D_movedgpt : moveInner;
  return move(&mesh, met, ballSize, ball.data(), improve);
}

}  // namespace zel
