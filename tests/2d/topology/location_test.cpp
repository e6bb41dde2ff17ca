/*
 * Looks up the triangle that contains a point. ZEL2D_findTria walks through the adjacency, which
 * must be built first, while ZEL2D_findTria_exhaust also finds triangles that no chain of
 * neighbours leads to. Both return 0 when they find nothing.
 */
#include "2d/topology/location.h"

#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/core/entities.h"
#include "common/core/sides.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

bool holds(const ZEL5_Mesh& mesh, int k, int ip) {
  const auto [a, b, c] = mesh.trias[k].v;
  // Puts the point in place of one corner at a time; it lies inside or on a side if none of the
  // three triangles turns over. A failed search, k = 0, gives false.
  return k > 0 &&
         std::min({orientation(mesh, ip, b, c), orientation(mesh, a, ip, c), orientation(mesh, a, b, ip)}) >= 0;
}

TEST(Location, WalksPastFreeSlotsToTheTriangleOfAnyPoint) {
  const Model model(grid(4));
  ZEL5_Mesh& mesh = *model.mesh;
  ASSERT_TRUE(ZEL2D_hashTria(&mesh));
  removeTria(mesh, 1);
  for (const Vec2 at : {Vec2{0.9, 0.8}, {0.05, 0.95}, {0.625, 0.625}, {1.0, 0.375}})
    ASSERT_TRUE(takePoint(mesh, at, 0, {}));
  for (const int ip : usedPoints(mesh)) EXPECT_TRUE(holds(mesh, ZEL2D_findTria(&mesh, ip), ip)) << ip;
}

TEST(Location, SearchesAllTrianglesWhenTheWalkFails) {
  // The triangles share no side, so a walk from the first cannot reach the second, which holds
  // point 7. Point 8 lies in the gap between them.
  const Model model({.points = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {3, 0}, {2, 1}, {2.2, 0.2}, {1.5, 0.2}},
                     .trias = {{{1, 2, 3}}, {{4, 5, 6}}}});
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  EXPECT_EQ(ZEL2D_findTria(model.mesh, 7), 0);
  EXPECT_EQ(ZEL2D_findTria_exhaust(model.mesh, 7), 2);

  const Outcome outside = outcomeOf([&] { return ZEL2D_findTria_exhaust(model.mesh, 8); });
  EXPECT_EQ(outside.result, 0);
  EXPECT_THAT(outside.err, HasSubstr("ZEL2D_findTria_exhaust: unable to find triangle for at least vertex 8."));
}

TEST(Location, StopsAtAFlatTriangle) {
  const Model model({.points = {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, .trias = {{{1, 2, 3}}}});
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  const Outcome outcome = outcomeOf([&] { return ZEL2D_findTria(model.mesh, 4); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.err, HasSubstr("at least 1 flat triangle"));
}

TEST(Location, FindsPointsThatRoundingPutsBesideASharedSide) {
  const Vec2 a{0.3, 0.7}, b{0.30007, 0.70003};
  const Model model({.points = {a, b, {0.29, 0.73}, {0.31, 0.67}, {}}, .trias = {{{3, 1, 2}}, {{4, 2, 1}}}});
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  for (int step = 1; step < 1000; ++step) {
    // Rounding can put the point slightly outside both triangles, which a strict test would then
    // miss. Either triangle is a right answer.
    store(a + (step / 1000.0) * (b - a), model.mesh->points[5].c);
    ASSERT_NE(ZEL2D_findTria(model.mesh, 5), 0) << step;
  }
}

}  // namespace
}  // namespace zel::test
