/*
 * Checks when two triangles may trade the side they share, and what the trade leaves behind. Pair
 * holds four points whose gain can be worked out by hand; its check() asks ZEL2D_checkSwap for a
 * verdict on side 0 of triangle 1. The later tests carry the swap out with ZEL2D_swapEdge or
 * ZEL2D_swapEnforce and then inspect sides, labels, stamps and qualities. The neighbour table must
 * exist first, so Pair and the grid test call ZEL2D_hashTria before anything else.
 */
#include "2d/operators/swap.h"

#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// Side 0 of triangle 1 runs from (-1, 0) to (1, 0), between the given apexes.
struct Pair : Model {
  Pair(Vec2 above, Vec2 below)
      : Model({.points = {above, {-1, 0}, {1, 0}, below}, .trias = {{{1, 2, 3}}, {{4, 3, 2}}}}) {
    EXPECT_TRUE(ZEL2D_hashTria(mesh));
  }
  int check(int checkKind = 1) const { return ZEL2D_checkSwap(mesh, met, 1, 0, checkKind); }
};

TEST(Swap, MustGainMoreThanOnePercent) {
  // With apexes at the heights h and -h, the quality is multiplied by (3 + h^2) / (1 + 3 h^2).
  const auto gaining = [](double gain) {
    // Solves the formula above for h: a gain of 1.015 needs sqrt(1.985 / 2.045), about 0.985,
    // while h = 1 gains nothing.
    const double h = std::sqrt((3 - gain) / (3 * gain - 1));
    return Pair({0, h}, {0, -h}).check();
  };
  EXPECT_TRUE(gaining(1.015));
  EXPECT_FALSE(gaining(1.005));
  // The line between these apexes meets y = 0 at x = 1.5, beyond the shared side's end at 1.
  EXPECT_FALSE(Pair({0, 0.01}, {3, -0.01}).check()) << "not convex";
}

TEST(Swap, JudgesTheGainAlikeInAUniformMetric) {
  for (const double gain : {1.005, 1.01 - 1e-9, 1.01 + 1e-9, 1.015}) {
    const double h = std::sqrt((3 - gain) / (3 * gain - 1));
    const Pair pair({0, h}, {0, -h});
    pair.setTensors(pair.met, [](Vec2) { return std::array{4.0, 0.0, 4.0}; });
    EXPECT_EQ(pair.check(2), gain > 1.01) << gain;
  }
}

TEST(Swap, RespectsTagsAndBoundaries) {
  // These apexes promise a gain of 3.04 / 1.12, about 2.7, so a refusal below comes from the tag
  // and not from the quality.
  const Pair pair({0, 0.2}, {0, -0.2});
  for (const int tag : {KT_RIDGE, KT_REFERENCE, KT_CORNER, KT_REQUIRED}) {
    pair.mesh->trias[1].tag[0] = tag;
    EXPECT_FALSE(pair.check()) << tag;
    EXPECT_FALSE(ZEL2D_swapEdge(pair.mesh, 1, 0)) << tag;
  }
  pair.mesh->trias[1].tag[0] = 0;
  EXPECT_FALSE(ZEL2D_checkSwap(pair.mesh, pair.met, 1, 1, 1)) << "no neighbour";

  // The swap would join points 1 and 4. With femActive on, it is refused only once both of them
  // carry KT_BDY.
  pair.mesh->params.femActive = 1;
  pair.mesh->points[1].tag = KT_BDY;
  EXPECT_TRUE(pair.check());
  pair.mesh->points[4].tag = KT_BDY;
  EXPECT_FALSE(pair.check());
  pair.mesh->params.femActive = 0;
  EXPECT_TRUE(pair.check());
}

TEST(Swap, UsesTheMetricInTheSecondStageOnly) {
  const Pair pair({0, 0.2}, {0, -0.2});
  // Heights count ten times in this metric, so 0.2 becomes 2 and the formula gives 7 / 13, a loss.
  pair.setTensors(pair.met, [](Vec2) { return std::array{1.0, 0.0, 100.0}; });
  EXPECT_TRUE(pair.check(1));
  EXPECT_FALSE(pair.check(2));
}

TEST(Swap, OuterSidesKeepTheirTagsReferencesAndNeighbours) {
  const Model model(grid(3));
  ZEL5_Mesh& mesh = *model.mesh;
  ASSERT_TRUE(ZEL2D_hashTria(&mesh));
  // A label depends on the two ends alone, so it can be recomputed after the swap. The outer sides
  // of the middle cell get 42, 60, 77 and 110 times KT_NOSURF, and the new diagonal 7-10 must
  // carry 0.
  const auto label = [&](int k, int i) {
    const auto [a, b] = endsOf(mesh.trias[k], i);
    return std::min(a, b) == 7 && std::max(a, b) == 10 ? 0 : KT_NOSURF * (a * b);
  };
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) mesh.trias[k].edg[i] = mesh.trias[k].tag[i] = label(k, i);
  }
  mesh.stamp = 5;

  ASSERT_TRUE(ZEL2D_swapEdge(&mesh, 9, 1));  // the diagonal of the middle cell
  EXPECT_TRUE(hasSide(mesh, 7, 10));
  EXPECT_EQ(defectOf(mesh), "");
  for (const int k : usedTrias(mesh)) {
    EXPECT_EQ(mesh.trias[k].stamp, k == 9 || k == 10 ? 5 : 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(mesh.trias[k].edg[i], label(k, i));
      EXPECT_EQ(mesh.trias[k].tag[i], label(k, i));
    }
  }
}

TEST(Swap, EnforcementNeedsAStrictlyConvexPairOfOneReference) {
  // With below at (2, -1) the new side passes exactly through (1, 0); an x smaller by 1e-15 is
  // already convex. From (-3, -1) it crosses y = 0 at -1.5, outside the shared side.
  const struct {
    const char* name;
    Vec2 below;
    int ref;
    double bound;
    bool swaps;
  } cases[] = {
      {"convex", {0, -1}, 0, 1e4, true},          {"barely convex", {2 - 1e-15, -1}, 0, 1e4, true},
      {"flat", {2, -1}, 0, 1e4, false},           {"reflex", {-3, -1}, 0, 1e4, false},
      {"two references", {0, -1}, 1, 1e4, false}, {"over the bound", {0, -1}, 0, 0.1, false},
  };
  for (const auto& [name, below, ref, bound, swaps] : cases) {
    SCOPED_TRACE(name);
    const Pair pair({0, 1}, below);
    pair.mesh->trias[2].ref = ref;
    // The fill of -1 shows that slot 0 is left alone and that the two triangles are written from
    // slot 1 on.
    std::array list{-1, -1, -1};
    EXPECT_EQ(ZEL2D_swapEnforce(pair.mesh, pair.met, 1, 0, bound, list.data()), swaps);
    EXPECT_EQ(hasSide(*pair.mesh, 1, 4), swaps);
    EXPECT_EQ(defectOf(*pair.mesh), "");
    if (!swaps) continue;
    EXPECT_EQ(list, (std::array{-1, 1, 2}));
    EXPECT_EQ(pair.mesh->trias[1].quality, isoQuality(*pair.mesh, 1, 2, 4));
    EXPECT_EQ(pair.mesh->trias[2].quality, isoQuality(*pair.mesh, 1, 4, 3));
  }
}

}  // namespace
}  // namespace zel::test
