/*
 * Checks how a single point is moved within the triangles around it. Inner points head for the
 * centroid of their ball, fully or by a tenth of the way to the rim in a tensor metric, and curve
 * points slide along the curve. A move that folds a triangle, or one that brings no gain when
 * improvement is demanded, must be refused.
 */
#include "2d/operators/relocation.h"

#include <gtest/gtest.h>

#include "support/analysed.h"
#include "support/console.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// Moves point a, which has a side to point b.
bool move(const Analysed& model, int a, int b, int improve, decltype(ZEL2D_movintpt_iso)* inner = ZEL2D_movintpt_iso) {
  const auto [k, i] = model.side(a, b);
  return tryMove(*model.mesh, model.met, k, triNext[i], inner, improve);
}

TEST(Relocation, TakesAnInnerPointToTheCentroidOfItsBall) {
  Shape shape = fan(6);
  shape.points[0] = {0.4, 0.3};
  const Analysed model(shape);
  EXPECT_TRUE(move(model, 1, 2, 1));
  EXPECT_NEAR(norm(position(*model.mesh, 1)), 0.0, 1e-14);
  // At the centroid already, the point gains nothing from another move; it is accepted only
  // without the demand for improvement.
  EXPECT_FALSE(move(model, 1, 2, 1));
  EXPECT_TRUE(move(model, 1, 2, 0));
}

TEST(Relocation, RefusesACentroidThatWouldFoldTheBall) {
  Shape shape = fan(4);
  // Points 3 and 5, both at x = 5, draw the centroid to the right of point 2. From there at least
  // one of the rim sides at point 2 would be seen from behind.
  shape.points = {{0, 0}, {0.2, 0}, {5, 5}, {-0.2, 0}, {5, -9}};
  const Analysed model(shape);
  ASSERT_EQ(defectOf(*model.mesh), "");
  EXPECT_FALSE(move(model, 1, 2, 0));
  EXPECT_EQ(norm(position(*model.mesh, 1)), 0.0);
}

TEST(Relocation, StepsATenthOfTheWayToTheRimInAMetric) {
  Shape shape = fan(4);
  shape.points[0] = {0.25, 0.25};
  // The inverse of the tensor (1, 0, 4) weighs x four times as much as y. A tenth of (-1.2, -0.3),
  // taken from (0.25, 0.25), gives (0.13, 0.22).
  const Analysed model(shape, 1.0, [](Model& m) { m.setTensors(m.met, [](Vec2) { return std::array{1., 0., 4.}; }); });
  ASSERT_TRUE(move(model, 1, 2, 0, ZEL2D_movintpt_ani));
  // The metric turns the way to the centroid, (-1, -1), into (-4, -1), which meets the rim after 1.2 and 0.3.
  EXPECT_NEAR(norm(position(*model.mesh, 1) - Vec2{0.13, 0.22}), 0.0, 1e-14);
}

TEST(Relocation, SlidesACurvePointAlongItsLongerSide) {
  for (const double angle : {-0.1, 0.1}) {
    Shape shape = fan(16);
    shape.points[1] = {std::cos(angle), std::sin(angle)};
    const Analysed disc(shape);
    ASSERT_TRUE(move(disc, 2, 3, 1));
    const ZEL5_MeshPoint& point = disc.mesh->points[2];
    // The neighbours lie at angles of -0.39 and 0.39, so their middle is at 0. The point covers
    // half of its way there, from 0.1 to 0.05.
    EXPECT_NEAR(point.c[1], angle / 2, 0.003);
    EXPECT_NEAR(norm(position(point)), 1.0, 0.003);
    EXPECT_NEAR(norm(normalAt(point) - position(point)), 0.0, 0.05);
  }
}

TEST(Relocation, LeavesAPointWithoutExactlyTwoCurveSides) {
  for (const auto& [spokes, warning] : {std::pair{1, "non singular point at end"}, {3, "intersection of 3 edges"}}) {
    const Analysed disc(fan(6));
    disc.mesh->points[1].tag = KT_REFERENCE;
    for (int k = 1; k <= spokes; ++k) disc.mesh->trias[k].tag[1] = KT_REFERENCE;
    const Outcome outcome = outcomeOf([&] { return move(disc, 1, 2, 0); });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr(warning));
  }
}

}  // namespace
}  // namespace zel::test
