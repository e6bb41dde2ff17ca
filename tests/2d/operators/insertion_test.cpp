/*
 * Checks the insertion of a point into a triangle, which is replaced by three that share the new
 * point. The square has two triangles, so a success takes the count from 2 to 4 and a refusal must
 * leave it at 2. The memory case demands that nothing is changed before room for both new
 * triangles is certain.
 */
#include "2d/operators/insertion.h"

#include "common/core/entities.h"
#include "common/core/sides.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// The unit square with a full triangle table, and point 5 to insert into triangle 1, its lower half.
struct Square : Model {
  explicit Square(Vec2 at) {
    Shape shape = grid(1);
    shape.points.push_back(at);
    fill(shape);
    EXPECT_TRUE(ZEL2D_hashTria(mesh));
    dropSpareCapacity();
  }
};

TEST(Splitbar, MakesThreeTrianglesThatKeepTheOuterSides) {
  const Square square({0.7, 0.3});
  ZEL5_Mesh& mesh = *square.mesh;
  mesh.trias[1] = {.quality = 0,
                   .v = {1, 2, 4},
                   .ref = 7,
                   .stamp = 0,
                   .mark = 0,
                   .edg = {1, 2, 3},
                   .splitMask = 0,
                   .tag = {1, 2, 3}};
  ASSERT_TRUE(ZEL2D_splitbar(&mesh, 1, 5));
  EXPECT_EQ(defectOf(mesh), "");
  EXPECT_DOUBLE_EQ(areaOf(mesh, 7), 0.5);
  for (const int k : {1, 3, 4}) {
    for (int i = 0; i < 3; ++i) {
      // Side i lies opposite vertex i, so a part's outer side is the one facing point 5. It must
      // still be side i of the part and carry i + 1; the sides that meet in point 5 are new and
      // carry 0.
      const int kept = mesh.trias[k].v[i] == 5 ? i + 1 : 0;
      EXPECT_EQ(mesh.trias[k].edg[i], kept);
      EXPECT_EQ(mesh.trias[k].tag[i], kept);
    }
  }
}

TEST(Splitbar, RefusesFlatParts) {
  // The lower part has twice the area 2e-15 in the first case and 5e-16 in the second, so the
  // limit lies between them. The other places are on the diagonal, on the right side and outside
  // the triangle.
  const std::pair<Vec2, bool> cases[] = {
      {{0.5, 2e-15}, true}, {{0.5, 5e-16}, false}, {{0.5, 0.5}, false}, {{1, 0.5}, false}, {{0.2, 0.8}, false}};
  for (const auto& [at, inserted] : cases) {
    const Square square(at);
    EXPECT_EQ(ZEL2D_splitbar(square.mesh, 1, 5), inserted) << at.x << " " << at.y;
    EXPECT_EQ(square.mesh->nt, inserted ? 4 : 2);
  }
}

TEST(Splitbar, ChangesNothingWithoutMemory) {
  const Square square({0.7, 0.3});
  square.limitBudget(100);  // one more triangle, not two
  const Outcome outcome = outcomeOf([&] { return ZEL2D_splitbar(square.mesh, 1, 5); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.out, HasSubstr("unable to allocate a new element."));
  EXPECT_EQ(square.mesh->nt, 2);
  EXPECT_EQ(defectOf(*square.mesh), "");
}

}  // namespace
}  // namespace zel::test
