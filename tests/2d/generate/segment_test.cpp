/*
 * Checks how a segment between two points is traced through a triangulation. ZEL2D_locateEdge
 * walks from triangle to triangle and records the sides it crosses; its list and its marks are
 * compared with ZEL2D_triaCutBySeg, which judges one triangle alone.
 */
#include "2d/generate/segment.h"

#include "common/core/entities.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

// The points of this grid are numbered 1 to 5 along the bottom and 21 to 25 along the top.
TEST(Segment, WalkListsExactlyTheTrianglesThatAreCut) {
  // A negative result is minus the number of triangles cut, 6 between points 1 and 10. A walk
  // stopped by a vertex gives 0.
  const struct {
    const char* name;
    int a, b, result;
  } cases[] = {
      {"from a corner", 1, 10, -6},
      {"backwards", 10, 1, -6},
      {"from the boundary", 23, 12, -2},
      {"along a side", 13, 15, 0},
      {"through a vertex", 1, 15, 0},
      {"an inner side", 13, 19, kFoundAsSide},
      {"a boundary side", 25, 20, kFoundAsSide},
      {"no length", 13, 13, 0},
  };
  const Model model(grid(4));
  ZEL5_Mesh& mesh = *model.mesh;
  ASSERT_TRUE(ZEL2D_hashTria(&mesh));
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    CrossedList list{};
    int kdep = 1;
    ASSERT_EQ(outcomeOf([&] { return ZEL2D_locateEdge(&mesh, row.a, row.b, &kdep, list.data()); }).result, row.result);
    if (row.result >= 0) continue;
    for (const int k : usedTrias(mesh)) {
      // An entry holds three times the triangle plus the side. Unused entries are 0 and match no
      // triangle, as these start at 1.
      const bool isListed = std::ranges::any_of(list, [&](int side) { return side / 3 == k; });
      EXPECT_EQ(isCrossed(mesh, k), isListed) << k;
      EXPECT_EQ(ZEL2D_triaCutBySeg(&mesh, k, row.a, row.b) > 0, isListed) << k;
    }
  }
}

TEST(Segment, JudgesThinTriangles) {
  // The third corner is only 1e-31 above the first side, yet the triangle must not count as flat.
  const Model model({.points = {{0, 0}, {1, 0}, {0.5, 1e-31}, {0, 1}, {1, -1}, {0.25, -1}, {0.25, 1}, {0.25, 2}},
                     .trias = {{{1, 2, 3}}}});
  EXPECT_GT(ZEL2D_triaCutBySeg(model.mesh, 1, 6, 7), 0);
  EXPECT_EQ(ZEL2D_triaCutBySeg(model.mesh, 1, 7, 8), 0);
  EXPECT_EQ(ZEL2D_triaCutBySeg(model.mesh, 1, 1, 4), 0);
  EXPECT_EQ(ZEL2D_triaCutBySeg(model.mesh, 1, 3, 5), 3);
  EXPECT_EQ(ZEL2D_triaCutBySeg(model.mesh, 1, 3, 1), kHasAsSide);
}

}  // namespace
}  // namespace zel::test
