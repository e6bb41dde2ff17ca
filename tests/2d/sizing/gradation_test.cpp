/*
 * Checks how gradation limits the change of size between neighbouring vertices, with scalar sizes
 * and with tensors. The tests set sizes on small meshes with known edges, run a gradation and
 * compare the result with sizes worked out from distances along those edges. Vertices of required
 * sides act as fixed sources that the ordinary gradation must leave alone. Further tests cover
 * independence from the mesh stamp, the release of memory after success and failure, and the line
 * that announces the ratios.
 */
#include "common/metric/gradation.h"

#include "2d/sizing/gradation.h"
#include "analysed.h"
#include "support/console.h"
#include "support/tensors.h"
#include "zel2d/common/edge_hash.h"

namespace zel::test {
namespace {

// One small size, in the far corner, so that it spreads against the order of the triangles.
double spike(Vec2 at) { return at.x + at.y == 2 ? 0.01 : 1; }

TEST(Gradation, LetsSizesGrowWithTheDistanceAlongTheEdges) {
  for (const bool isAnisotropic : {false, true}) {
    const Analysed square(grid(8), isAnisotropic);
    square.giveSizes(spike);
    // Vertices 1 and 2 must keep their size of 1, however small their neighbours become.
    square.tagEdge(1, 2, KT_REQUIRED);
    int passes = 0;
    ASSERT_TRUE(isAnisotropic ? ZEL5_gradation_ani(square.mesh, square.met, &passes)
                              : ZEL5_gradation_iso(square.mesh, square.met));
    // Only the anisotropic call writes passes, so in the other mode this holds trivially.
    EXPECT_LT(passes, 20);
    for (int ip = 1; ip <= square.mesh->np; ++ip) {
      const auto [x, y] = Vec2{1, 1} - position(*square.mesh, ip);
      // The shortest way along the edges takes diagonals for the smaller offset and straight sides
      // for the rest. For offsets 0.5 and 0.25 it is 0.25 * sqrt(2) + 0.25 = 0.604.
      const double path = std::sqrt(2) * std::min(x, y) + std::fabs(x - y);
      EXPECT_NEAR(square.sizeAt(ip), ip <= 2 ? 1 : 0.01 + square.mesh->params.hgrad * path, 1e-12) << ip;
    }
  }
}

TEST(Gradation, PullsSizesUpAndDownTowardsThoseOfRequiredSides) {
  for (const bool isAnisotropic : {false, true}) {
    for (const auto& [required, others] : {std::pair{0.01, 0.6}, {0.6, 0.01}}) {
      const Analysed square(grid(4), isAnisotropic);
      square.giveSizes([atBottom = required, above = others](Vec2 at) { return at.y == 0 ? atBottom : above; });
      for (int ip = 1; ip <= 4; ++ip) square.tagEdge(ip, ip + 1, KT_REQUIRED);
      // A negative hgrad turns the ordinary gradation off, which leaves only the pull of the
      // required sides.
      square.mesh->params.hgrad = -1;
      ASSERT_TRUE(ZEL5_gradRequiredFn(square.mesh, square.met));

      // Up the left side, where no diagonal arrives first.
      for (int ip = 1; ip <= square.mesh->np; ip += 5) {
        const double reach = square.mesh->params.hgradreq * position(*square.mesh, ip).y;
        // With 0.01 below and 0.6 above, sizes come down to 0.01 + reach; with the values swapped
        // they rise to 0.6 - reach. Beyond the point where the reach covers the difference, the
        // given size stays.
        EXPECT_NEAR(square.sizeAt(ip), std::clamp(others, required - reach, required + reach), 1e-12) << ip;
      }
    }
  }
}

TEST(Gradation, SoftensAShockBetweenTwoMetrics) {
  const Analysed triangle({.points = {{0, 0}, {0.1, 0}, {0, 50}}, .trias = {{{1, 2, 3}}}}, true);
  triangle.mesh->params.hmax = 10;
  triangle.giveSizes([](Vec2 at) { return at.x > 0 ? 0.1 : 1; });
  triangle.mesh->params.verbosity = 4;
  const Printed printed = capture([&] { lissmet_ani(triangle.mesh, triangle.met); });
  EXPECT_EQ(printed.out, "     gradation:       1 updated, 1 iter.\n");

  // Simpson's rule gives the length of the side of 0.1 between vertices 1 and 2. It measures 0.1
  // in the first metric, 1 in the second and 0.1 * sqrt(50.5) = sqrt(0.505) in their mean, which
  // makes 0.657. The small size may grow by 1.3 per unit of that length, to about 0.119.
  const double length = (0.1 + 1 + 4 * std::sqrt(0.505)) / 6, size = 0.1 * std::pow(1.3, length);
  EXPECT_THAT(tensorOf(triangle.met, 1), isCloseTo(metricOfSizes(size, size), 1e-10));
  EXPECT_THAT(tensorOf(triangle.met, 2), isCloseTo({100, 0, 100}));
}

TEST(Gradation, OfMetricsOnlyRefinesAndDoesNotDependOnTheStamp) {
  const auto layer = [](Vec2 at) { return metricOfSizes(at.y == 0.5 ? 0.02 : 0.9, 0.9, 1.3); };
  const Analysed early(grid(16), true), late(grid(16), true);
  // The two meshes differ only in this stamp, and the tensors are later compared for exact
  // equality.
  late.mesh->stamp = 100'000;
  for (const Analysed* square : {&early, &late}) {
    square->setTensors(square->met, layer);
    square->tagEdge(1, 2, KT_REQUIRED);
    const size_t memoryUsed = square->mesh->memoryUsed;
    ASSERT_TRUE(lissmet_ani(square->mesh, square->met));
    EXPECT_EQ(square->mesh->memoryUsed, memoryUsed);
  }
  for (int ip = 1; ip <= early.mesh->np; ++ip) {
    EXPECT_EQ(tensorOf(early.met, ip), tensorOf(late.met, ip));
    const Vec2 at = position(*early.mesh, ip);
    // The size is measured in the direction of angle 1.3, across which the thin layer at y = 0.5
    // was set.
    const double size = early.sizeAt(ip, {std::cos(1.3), std::sin(1.3)});
    if (ip <= 2) {
      EXPECT_EQ(tensorOf(early.met, ip), layer(at));
    } else {
      // One row away from the layer, at a distance of 1/16, the bound is 0.021 + 0.7 / 16 = 0.065,
      // far below the 0.9 given there.
      EXPECT_LT(size, 0.021 + 0.7 * std::fabs(at.y - 0.5)) << ip;
    }
  }

  // The edge table fits in the second budget, but not the list of edges that the passes read.
  const size_t hashBytes = (3 * static_cast<size_t>(early.mesh->ntmax) + 3) * sizeof(ZEL5_EdgeHashItem);
  for (const auto& [budget, table] : {std::pair{size_t{100}, "hash table"}, {hashBytes, "gradation edges"}}) {
    const size_t memoryUsed = early.mesh->memoryUsed;
    early.limitBudget(budget);
    const Outcome starved = outcomeOf([&] { return lissmet_ani(early.mesh, early.met); });
    EXPECT_EQ(starved.result, 0);
    EXPECT_EQ(starved.err, std::string("  ## Error: unable to allocate ") + table +
                               ".\n  ## Check the mesh size or increase maximal authorized memory with the -m option.\n"
                               "\n  ## Error: lissmet_ani: unable to allocate hash table.\n");
    // A failed call must give back what it took; in the second case that includes the edge table
    // already allocated.
    EXPECT_EQ(early.mesh->memoryUsed, memoryUsed);
  }
}

TEST(Gradation, IsAnnouncedWithItsRatios) {
  struct Case {
    double hgrad, hgradreq;
    const char* line;
  };
  const Model model;
  model.mesh->params.verbosity = 1;
  for (const auto& [hgrad, hgradreq, line] :
       {Case{1, 2, "\n  -- GRADATION : 2.718282 (7.389056)\n"}, Case{1, -1, "\n  -- GRADATION : 2.718282 \n"},
        Case{-1, 2, "\n  -- GRADATION : DISABLED (7.389056)\n"}, Case{0, -1, ""}}) {
    // The parameters hold the logarithms of the ratios, so 1 prints as e = 2.718282 and 2 as e² =
    // 7.389056. A negative value disables its part, and when hgrad is 0 and hgradreq negative
    // nothing is printed.
    model.mesh->params.hgrad = hgrad;
    model.mesh->params.hgradreq = hgradreq;
    EXPECT_EQ(capture([&] { ZEL5_printGradationInfo(model.mesh); }).out, line);
  }
}

}  // namespace
}  // namespace zel::test
