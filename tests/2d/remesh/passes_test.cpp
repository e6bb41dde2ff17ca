#include "2d/remesh/passes.h"

#include <gtest/gtest.h>

#include "2d/operators/check_kind.h"
#include "support/analysed.h"
#include "support/validity.h"

namespace zel::test {
namespace {

constexpr double kJustOver = 1 + 1e-12, kJustUnder = 1 - 1e-12;

// A hexagon of radius 0.85 round point 1, with point 2 drawn in to the given distance: the spoke from 1 to 2 is the
// only side that short, and point 1 can vanish into point 2.
Shape hexagonWithSpoke(double spoke) {
  Shape shape = fan(6);
  for (Vec2& point : shape.points) point = 0.85 * point;
  shape.points[1] = {spoke, 0};
  return shape;
}

// The lengths sit exactly on the bounds, so that a size a little smaller or larger puts them on either side.
TEST(Passes, SplitAndCollapseFromTheirBoundsOn) {
  const auto splitOnce = [](const Analysed& model) { return ZEL2D_adpspl(model.mesh, model.met); };
  const auto collapseInAdaptation = [](const Analysed& model) { return ZEL2D_adpcol(model.mesh, model.met); };
  const auto collapseInAnalysis = [](const Analysed& model) {
    return ZEL2D_anaCollapse(model.mesh, model.met, kMetricCheck);
  };
  const Shape longSide{.points = {{0, 0}, {1.4, 0}, {0.7, 0.5}}, .trias = {{{1, 2, 3}}}};
  const struct {
    const char* name;
    Shape shape;
    int (*pass)(const Analysed&);
    double size;
    int count;
  } cases[] = {
      {"split at 1.4", longSide, splitOnce, 1.0, 1},
      {"no split below 1.4", longSide, splitOnce, kJustOver, 0},
      {"collapse at 0.71", hexagonWithSpoke(0.71), collapseInAdaptation, 1.0, 1},
      {"no collapse over 0.71", hexagonWithSpoke(0.71), collapseInAdaptation, kJustUnder, 0},
      {"analysis collapse at 0.3", hexagonWithSpoke(0.3), collapseInAnalysis, 1.0, 1},
      {"no analysis collapse over 0.3", hexagonWithSpoke(0.3), collapseInAnalysis, kJustUnder, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Analysed model(row.shape, row.size);
    EXPECT_EQ(row.pass(model), row.count);
    EXPECT_EQ(defectOf(*model.mesh), "");
  }
}

TEST(Passes, CollapseUpToHminInTheGeometricStage) {
  for (const auto& [hmin, count] : {std::pair{0.71, 1}, std::pair{0.71 * kJustUnder, 0}}) {
    const Analysed model(hexagonWithSpoke(0.71));
    model.mesh->params.hmin = hmin;
    model.mesh->params.hausd = 10.0;
    EXPECT_EQ(ZEL2D_anaCollapse(model.mesh, model.met, kGeometricCheck), count) << hmin;
    EXPECT_EQ(defectOf(*model.mesh), "");
  }
}

// Sides 0 and 1 of the triangle are equally long, and side 2 is long too; a frozen side is passed over.
TEST(Passes, SplitTheFirstOfTheLongestFreeSides) {
  const struct {
    std::vector<int> frozen;
    int points;
    Vec2 middle;
  } cases[] = {{{}, 4, {1.5, 1}}, {{0}, 4, {0.5, 1}}, {{0, 1}, 4, {1, 0}}, {{0, 1, 2}, 3, {}}};
  for (const int tag : {KT_REQUIRED, KT_CORNER}) {
    for (const auto& [frozen, points, middle] : cases) {
      const Analysed model(Shape{.points = {{0, 0}, {2, 0}, {1, 2}}, .trias = {{{1, 2, 3}}}});
      for (const int i : frozen) model.mesh->trias[1].tag[i] |= tag;
      EXPECT_EQ(ZEL2D_adpspl(model.mesh, model.met), points - 3);
      ASSERT_EQ(model.mesh->np, points);
      if (points > 3) {
        EXPECT_EQ(norm(position(*model.mesh, 4) - middle), 0.0);
      }
    }
  }
}

// The flat pair gains by a swap. References r and -r share a region, so no curve parts them; a triangle of negative
// reference is left out of the remeshing, and the swap must not remake it from the other side either.
TEST(Passes, SwapOnlyBetweenRemeshedTriangles) {
  const struct {
    int first, second;
    bool swaps;
  } cases[] = {{1, 1, true}, {1, -1, false}, {-1, 1, false}, {-1, -1, false}};
  for (const int checkKind : {kGeometricCheck, kMetricCheck}) {
    for (const auto& [first, second, swaps] : cases) {
      SCOPED_TRACE(::testing::Message() << first << " beside " << second << ", check " << checkKind);
      const Analysed model(
          Shape{.points = {{0, 0.2}, {-1, 0}, {1, 0}, {0, -0.2}}, .trias = {{{1, 2, 3}, first}, {{4, 3, 2}, second}}});
      ASSERT_EQ(model.mesh->trias[1].tag[0], 0);
      EXPECT_EQ(ZEL2D_swpmsh(model.mesh, model.met, checkKind), swaps ? 1 : 0);
      EXPECT_EQ(model.side(1, 4).k != 0, swaps);
      EXPECT_EQ(defectOf(*model.mesh), "");
    }
  }
}

}  // namespace
}  // namespace zel::test
