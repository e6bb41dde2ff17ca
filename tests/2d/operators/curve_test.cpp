/*
 * Checks the curve that stands for a boundary side, the points placed on it and the criteria that
 * decide which sides to split. A regular polygon inscribed in the unit circle serves as the disc,
 * where the exact answer is known: a point at distance 1 from the centre whose outward normal
 * equals its position. The tests alter single points, tags or normals of that disc after its
 * analysis to reach the special cases. Splitting, edge analysis and relocation are then held to
 * the same rule for the normals they store.
 */
#include <gtest/gtest.h>

#include "2d/operators/boundary_curve.h"
#include "2d/operators/check_kind.h"
#include "2d/operators/edge_split.h"
#include "2d/operators/relocation.h"
#include "2d/operators/split_criteria.h"
#include "2d/remesh/edge_analysis.h"
#include "common/core/budget.h"
#include "support/analysed.h"

namespace zel::test {
namespace {

struct CurvePoint {
  Vec2 at, normal;
};

CurvePoint curveAt(const Analysed& model, int a, int b, double t) {
  const auto [k, i] = model.side(a, b);
  double at[2], normal[2];
  EXPECT_EQ(ZEL2D_bezierCurve(model.mesh, k, i, t, at, normal), 1);
  return {toVec2(at), toVec2(normal)};
}

TEST(BoundaryCurve, FollowsTheCircleThatItsNormalsDescribe) {
  const Analysed disc(fan(16));  // its chords pass 0.019 inside the circle
  for (const double t : {0.0, 0.1, 0.5, 0.9, 1.0}) {
    const auto [at, normal] = curveAt(disc, 2, 3, t);
    // The middle of the straight chord would miss the circle by 0.019, so this tolerance tells the
    // curve from the chord.
    EXPECT_NEAR(norm(at), 1.0, 1e-3) << t;
    // One of the sixteen sides spans pi / 8, which is half of atan(1).
    EXPECT_NEAR(std::atan2(at.y, at.x), t * std::atan(1.0) / 2, 3e-3) << t;
    EXPECT_NEAR(norm(normal - at), 0.0, 0.011) << t;
  }
}

TEST(BoundaryCurve, IsStraightInsideAndBetweenCorners) {
  const Analysed square(fan(4));
  // Both ends are corners, so the place is plain interpolation: 0.75 * (1, 0) + 0.25 * (0, 1).
  EXPECT_NEAR(norm(curveAt(square, 2, 3, 0.25).at - Vec2{0.75, 0.25}), 0.0, 1e-14);
  const auto [at, normal] = curveAt(square, 1, 2, 0.25);
  // The spoke lies inside the domain, so it is straight and its normal is reported as zero.
  EXPECT_EQ(norm(at - Vec2{0.25, 0.0}), 0.0);
  EXPECT_EQ(norm(normal), 0.0);
}

TEST(BoundaryCurve, TakesTheSenseOfItsNormalFromTheRegularEnd) {
  for (const auto& [corner, regular] : {std::pair{2, 3}, std::pair{3, 2}}) {
    const Analysed disc(fan(16));
    disc.mesh->points[corner].tag |= KT_CORNER;
    // The regular end's normal is turned inwards. The blended normal has to follow it, which makes
    // its product with the outward position close to -1.
    store(-position(*disc.mesh, regular), disc.mesh->points[regular].n);
    const auto [at, normal] = curveAt(disc, 2, 3, 0.5);
    EXPECT_LT(dot(at, normal), -0.95);
  }
}

TEST(BoundaryCurve, NeedsALength) {
  const Analysed disc(fan(16));
  // Point 3 is put onto point 2, so the side has no direction to build a curve from, and the call
  // must report 0.
  store(position(*disc.mesh, 2), disc.mesh->points[3].c);
  double at[2], normal[2];
  EXPECT_EQ(ZEL2D_bezierCurve(disc.mesh, 1, 0, 0.5, at, normal), 0);
}

// The normal that a curve blends for a point between its ends is shorter than 1; the point takes it at unit length.
TEST(BoundaryCurve, GivesUnitNormalsToThePointsThatItPlaces) {
  using Points = std::vector<int>;
  const struct {
    const char* name;
    Points (*place)(const Analysed&);
  } cases[] = {
      {"split point", [](const Analysed& disc) { return Points{ZEL2D_newSplitPoint(disc.mesh, disc.met, 1, 0)}; }},
      {"edge analysis",
       [](const Analysed& disc) {
         // The rim's control points lie 0.025 off their sides, far more than this bound, so each
         // of the 16 rim sides is split once.
         disc.mesh->params.hausd = 0.001;
         releaseTable(*disc.mesh, disc.mesh->adja);
         // New points are numbered after the existing ones, so the old count tells them apart.
         const int np = disc.mesh->np;
         EXPECT_EQ(ZEL2D_anaelt(disc.mesh, disc.met, kGeometricCheck), 16);
         Points added;
         for (int ip = np + 1; ip <= disc.mesh->np; ++ip) added.push_back(ip);
         return added;
       }},
      {"relocation",
       [](const Analysed& disc) {
         const auto [k, i] = disc.side(2, 3);
         EXPECT_TRUE(tryMove(*disc.mesh, disc.met, k, triNext[i], ZEL2D_movintpt_iso, 1));
         return Points{2};
       }},
  };
  for (const auto& [name, place] : cases) {
    SCOPED_TRACE(name);
    Shape shape = fan(16);
    // Point 2 is shifted along the circle, which leaves its two sides unequal, about 0.29 and 0.49
    // radians, and gives the relocation a reason to move it.
    shape.points[1] = {std::cos(0.1), std::sin(0.1)};
    const Analysed disc(shape);
    const Points points = place(disc);
    ASSERT_FALSE(points.empty());
    for (const int ip : points) {
      ASSERT_GT(ip, 0);
      const ZEL5_MeshPoint& point = disc.mesh->points[ip];
      ASSERT_TRUE(isOnCurve(point.tag)) << ip;
      EXPECT_NEAR(norm(normalAt(point)), 1.0, 1e-15) << ip;
      EXPECT_GT(dot(normalAt(point), unit(position(point))), 0.999) << ip;
    }
  }
}

// Triangle 1 of the disc has its rim, of length 0.39 and reference 7, as side 0 and two spokes of length 1. The rim's
// control points lie 0.025 off it.
TEST(SplitCriteria, ApplyTheGlobalAndTheLocalBounds) {
  const auto onTrias = [](double hmax, double hausd) { return ZEL5_LocalParam{0.01, hmax, hausd, 0, ZEL5_Triangle}; };
  const auto onRim = [](double hmax, double hausd) { return ZEL5_LocalParam{0.01, hmax, hausd, 7, ZEL5_Edg}; };
  const struct {
    const char* name;
    double hmax, hausd;
    std::vector<ZEL5_LocalParam> locals;
    // Bit i stands for side i, so 1 is the rim and 6 = 2 + 4 are the two spokes. A local bound
    // replaces the global one even if it is looser; if the triangle and its side both have one,
    // the stricter counts. In the sixth case the rim's 0.39 exceeds its own 0.3, although the
    // triangle allows 1.1.
    int mask;
  } cases[] = {
      {"within both", 1.1, 0.026, {}, 0},
      {"long spokes", 0.9, 0.026, {}, 6},
      {"straying rim", 1.1, 0.024, {}, 1},
      {"the triangle's bounds loosen", 0.1, 0.001, {onTrias(1.1, 0.026)}, 0},
      {"the side's bounds loosen", 0.1, 0.001, {onRim(1.1, 0.026)}, 6},
      {"the side's size is stricter", 9, 9, {onTrias(1.1, 0.026), onRim(0.3, 9)}, 1},
      {"the triangle's distance is stricter", 9, 9, {onRim(9, 9), onTrias(1.1, 0.024)}, 1},
  };
  for (const auto& [name, hmax, hausd, locals, mask] : cases) {
    const Analysed disc(fan(16));
    disc.mesh->trias[1].edg[0] = 7;
    disc.mesh->params.hmax = hmax;
    disc.mesh->params.hausd = hausd;
    ASSERT_TRUE(ZEL2D_Set_iparameter(disc.mesh, disc.met, ZEL2D_IPARAM_parameters, locals.size()));
    for (const ZEL5_LocalParam& p : locals) {
      ASSERT_TRUE(ZEL2D_Set_localParameter(disc.mesh, disc.met, p.entity, p.ref, p.hmin, p.hmax, p.hausd));
    }
    EXPECT_EQ(ZEL2D_markSplitEdges(disc.mesh, 1), mask) << name;
  }
}

}  // namespace
}  // namespace zel::test
