/*
 * Checks how level values close to 0 are snapped to it or pushed just off it, and how much of a
 * triangle lies on either side of the zero. The tests build meshes of one to six triangles, write
 * the level point by point with setValues, call the library function directly and compare values,
 * printed counts or areas with fixed figures.
 */
#include <gtest/gtest.h>

#include <vector>

#include "2d/levelset/components.h"
#include "2d/levelset/snapping.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

constexpr double kOff = 9.999999999999999e-05;

// The copy writes into an array that must already have room for these points, so setScalars comes
// first. Entry 0 is skipped because points are numbered from 1.
void setValues(const Model& model, const std::vector<double>& values) {
  model.setScalars(model.ls, [](Vec2) { return 0.0; });
  std::ranges::copy(values, model.ls->values + 1);
}

TEST(Snapping, KeepsAZeroOnlyWhereOneCurvePassesThrough) {
  const struct {
    const char* name;
    std::vector<double> values;  // the centre of a hexagon, then its corners
    double centre;
    bool twoMaterials = false;
  } cases[] = {
      {"crossed", {0.9e-6, 1, 1, 1, -1, -1, -1}, 0},
      {"crossed along sides", {-0.9e-6, 0, 1, 1, 0, -1, -1}, 0},
      {"at the tolerance", {1e-6, 1, 1, 1, -1, -1, -1}, 1e-6},
      {"saddle", {0, 1, -1, -1, 1, -1, -1}, kOff},
      {"saddle from below", {-1e-9, 1, -1, -1, 1, -1, -1}, -kOff},
      {"touched from above", {-1e-9, 1, 1, 1, 1, 1, 1}, kOff},
      {"touched from below", {0, -1, -1, -1, -1, -1, -1}, -kOff},
      {"corner of a flat triangle between the signs, on the boundary", {-1e-9, 1, -1, -1, 0, 0, 1}, 0},
      {"saddle shared by two materials", {0, 1, -1, 1, 1, -1, 1}, kOff, true},
      {"crossed in two materials", {0, 1, 1, -1, -1, -1, 1}, 0, true},
  };
  for (const auto& [name, values, centre, twoMaterials] : cases) {
    Shape shape = fan(6);
    for (int k = 0; k < 3; ++k) shape.trias[k].ref = twoMaterials;
    const Model model(shape);
    setValues(model, values);
    ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
    ASSERT_TRUE(ZEL2D_snapLevelSet(model.mesh, model.ls));
    // The comparison is exact and shows that the tolerance is strict: 0.9e-6 becomes 0, while 1e-6
    // stays as it is.
    EXPECT_EQ(model.ls->values[1], centre) << name;
  }
}

TEST(Snapping, TakesOneEndOfAReferenceSideOffTheLevel) {
  const Model model(grid(1));
  // Triangles (1, 2, 4) and (1, 4, 3): only their common side is a reference side.
  model.mesh->trias[1].tag[1] = model.mesh->trias[2].tag[2] = KT_REFERENCE;
  // Points 1, 2 and 4 snap to 0. That would put both ends of side 1-4 on the level, so point 4
  // goes back off it, to its former negative side.
  setValues(model, {1e-8, 1e-8, 1, -1e-8});
  model.mesh->params.verbosity = 6;
  const Printed printed = capture([&] { ZEL2D_snapLevelSet_bdy(model.mesh, model.ls); });
  EXPECT_THAT(std::vector(model.ls->values + 1, model.ls->values + 5), testing::ElementsAre(0, 0, 1, -kOff));
  EXPECT_EQ(printed.out, "            3 points snapped, 1 corrected\n");
}

TEST(Components, PartAreasFollowTheLinearInterpolant) {
  const struct {
    std::vector<double> values;
    double negative, positive;
  } cases[] = {
      {{-1, 1, 1}, 0.125, 0.375}, {{-3, 1, -1}, 0.4375, 0.0625}, {{0, -1, 3}, 0.125, 0.375},
      {{0, 1, 1}, 0, 0.5},        {{-1, 1e-13, 0}, 0.5, 0},      {{0, 0, 1e-13}, 0, 0},
  };
  const Model model(Shape{.points = {{0, 0}, {1, 0}, {0, 1}}, .trias = {{{1, 2, 3}}}});
  for (const auto& [values, negative, positive] : cases) {
    setValues(model, values);
    // The triangle has area 0.5. For -3, 1, -1 the zero lies 1/4 and 1/2 of the way from the
    // positive corner, which cuts off 0.5 / 8 = 0.0625.
    EXPECT_DOUBLE_EQ(ZEL2D_lsPartArea(model.mesh, model.ls, 1, -1), negative) << testing::PrintToString(values);
    EXPECT_DOUBLE_EQ(ZEL2D_lsPartArea(model.mesh, model.ls, 1, 1), positive) << testing::PrintToString(values);
  }
}

}  // namespace
}  // namespace zel::test
