/*
 * Checks the measures that grade triangles and edges against a size field, and the console reports
 * built on them. Exact measures are pinned to hand-worked values, and the quick variants must then
 * agree with them or decline to answer. The report tests run on tiny models and compare captured
 * text character by character, so a change of spacing or rounding fails here. Edge lengths also go
 * through the global hook ZEL5_edgeLengthFn, which two tests set before calling the code under
 * test.
 */
#include "2d/topology/quality.h"

#include "common/metric/statistics.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

TEST(Quality, IsOneForATriangleThatIsEquilateralInItsMetric) {
  const Vec2 a{0, 0}, b{1, 0}, apex{0.5, std::sqrt(0.75)};
  EXPECT_NEAR(kQualityScale * isoQuality(a, b, apex), 1, 1e-15);
  EXPECT_EQ(isoQuality(b, a, apex), 0);

  // In this metric the sides (1, 0), (0, 1) and (1, -1) all measure 1, the last from 1 - 2 * 0.5 +
  // 1. The changes at the first and third corners cancel in the average, although the third metric
  // alone is not positive.
  const Sym2 mean{1, 0.5, 1};
  EXPECT_NEAR(kQualityScale * anisoQuality(a, b, {0, 1}, mean + Sym2{1, 0, 0}, mean, mean + Sym2{-1, 0, 0}), 1, 1e-15);
  EXPECT_EQ(anisoQuality(b, a, {0, 1}, mean, mean, mean), 0);
}

TEST(Lengths, IntegrateTheSizeAlongTheEdge) {
  // The points lie (0.6, 0.8) apart, so their distance is 1. Sizes 1 and 2 integrate to log(2),
  // while Simpson's rule gives (1 + 4 / 1.5 + 1 / 2) / 6 = 25 / 36.
  const double a[] = {1, 1}, b[] = {1.6, 1.8}, unit[] = {1, 0, 1}, third[] = {9, 0, 9}, negative[] = {-1, 0, -1};
  const auto inMetrics = [&](const double* ma, const double* mb) {
    return anisoLength(toVec2(a), toVec2(b), toSym2(ma), toSym2(mb));
  };
  const std::pair<double, double> lengths[] = {
      {isoLength(toVec2(a), toVec2(b), 0.5, 0.5), 2},
      {isoLength(toVec2(a), toVec2(b), 1, 2), std::log(2)},
      {inMetrics(unit, third), 2},
      {ZEL2D_lenSimpson_iso(a, b, 0.5, 0.5), 2},
      {ZEL2D_lenSimpson_iso(a, b, 1, 2), 25.0 / 36},
      {ZEL2D_lenSimpson_ani(a, b, unit, third), (4 + 4 * std::sqrt(5)) / 6},
      {ZEL2D_lenSimpson_ani(a, b, negative, negative), 0},
  };
  for (const auto& [length, expected] : lengths) EXPECT_NEAR(length, expected, 1e-14);

  // A negative metric at either end makes the length 0. Each end has its own message, printed
  // once, so the call with both ends negative adds no line.
  double sum = 0;
  const Printed printed =
      capture([&] { sum = inMetrics(negative, unit) + inMetrics(negative, negative) + inMetrics(unit, negative); });
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(printed.err,
            "\n  ## Error: ZEL2D_lencurv_ani: at least 1 negative edge length (l1: -1.000000e+00).\n"
            "\n  ## Error: ZEL2D_lencurv_ani: at least 1 negative edge length (l2: -1.000000e+00)\n");
}

TEST(QuickMeasures, AgreeWithTheExactOnesOrAbstain) {
  const Vec2 a{0, 0}, b{1, 0}, c{0.3, 0.8};
  const Sym2 m1{1, 0.2, 2}, m2{3, -0.5, 1}, m3{2, 0, 2}, indefinite{1, 3, 1};
  const double exact = anisoQuality(a, b, c, m1, m2, m3);
  EXPECT_NEAR(squaredAnisoQuality(a, b, c, m1, m2, m3), exact * exact, 1e-14 * exact * exact);
  EXPECT_EQ(squaredAnisoQuality(b, a, c, m1, m2, m3), 0);
  EXPECT_LT(squaredAnisoQuality(a, b, c, indefinite, indefinite, indefinite), 0);

  // The edge measures about 1.21 in the metric of a and 0.82 in that of c. A bound below both or
  // above both settles the question; one in between, such as the exact length, does not.
  const double atA = std::sqrt(quadraticForm(m1, c - a)), atB = std::sqrt(quadraticForm(m2, c - a));
  const double length = anisoLength(a, c, m1, m2);
  const std::pair<double, std::optional<bool>> verdicts[] = {
      {0.9 * std::min(atA, atB), true},
      {1.1 * std::max(atA, atB), false},
      {length, std::nullopt},
      {0.0, std::nullopt},
      {-1.0, std::nullopt},
  };
  for (const auto& [bound, verdict] : verdicts) EXPECT_EQ(isClearlyLonger(a, c, m1, m2, bound), verdict) << bound;
  EXPECT_EQ(isClearlyLonger(a, c, {-1, 0, -1}, m2, 0.1), std::nullopt);
}

TEST(QuickMeasures, GiveWayToALengthHookThatACallerHasReplaced) {
  Model model(fan(4));
  model.setTensors(model.met, [](Vec2) { return std::array{1.0, 0.0, 1.0}; });
  ZEL5_edgeLengthFn = ZEL2D_lencurv_ani;
  EXPECT_TRUE(isLongerThan(*model.mesh, model.met, 1, 2, 0.5));
  EXPECT_FALSE(isLongerThan(*model.mesh, model.met, 1, 2, 1.5));
  // The arguments are those of the first check, which held. The answer turns to false only if the
  // hook is really called and no shortcut through the metrics is taken.
  ZEL5_edgeLengthFn = [](const ZEL5_Mesh*, const ZEL5_Sol*, int, int) { return 0.0; };
  EXPECT_FALSE(isLongerThan(*model.mesh, model.met, 1, 2, 0.5));
}

TEST(QualityReport, RanksTheWorstTriangleAndListsEmptyBins) {
  // The first triangle has no vertices and is not counted. The flat one, third in the table, is
  // therefore reported as number 2, with 2 * sqrt(3) * 0.3 / 2.18 = 0.476711.
  const Model model({.points = {{0, 0}, {1, 0}, {0, 1}, {0, -0.3}}, .trias = {{}, {{1, 2, 3}}, {{1, 4, 2}}}});
  model.mesh->params.verbosity = 4;
  EXPECT_EQ(capture([&] { ZEL2D_outqua(model.mesh, model.met); }).out,
            "\n  -- MESH QUALITY   2\n"
            "     BEST   0.866025  AVRG.   0.671368  WRST.   0.476711 (2)\n"
            "     HISTOGRAMM:  100.00 % > 0.12\n"
            "                   50.00 % >  0.5\n"
            "       0.8 < Q <   1.0         1    50.00 %\n"
            "       0.6 < Q <   0.8         0     0.00 %\n"
            "       0.4 < Q <   0.6         1    50.00 %\n");
  // The table keeps the unscaled value, 1 / (1 + 1 + 2); the report multiplies it by 2 * sqrt(3)
  // and prints 0.866025.
  EXPECT_EQ(model.mesh->trias[2].quality, 0.25);
}

TEST(QualityReport, TheVerbosityDoesNotDecideTheResult) {
  for (const double height : {1e-20, 0.0, -1.0, std::nan("")}) {
    for (const int verbosity : {-1, 0, 1}) {
      const Model model({.points = {{0, 0}, {1, 0}, {0, height}}, .trias = {{{1, 2, 3}}}});
      model.mesh->params.verbosity = verbosity;
      const Outcome outcome = outcomeOf([&] { return ZEL2D_outqua(model.mesh, model.met); });
      SCOPED_TRACE(testing::Message() << height << " at " << verbosity);
      EXPECT_EQ(outcome.result, height > 0);
      EXPECT_EQ(outcome.out.empty(), verbosity <= 0);
      // A failure is reported on the error stream even at verbosity -1. The tiny but positive
      // height succeeds and is mentioned there only at verbosity 1.
      EXPECT_EQ(outcome.err.empty(), verbosity <= 0 && height > 0);
      EXPECT_EQ(outcome.err.find("negative area") != std::string::npos, verbosity > 0 && height < 0);
      EXPECT_TRUE(model.mesh->params.badQuality);
    }
  }
}

TEST(LengthReport, BinsTheInnerEdges) {
  const Model model(fan(8));
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  model.mesh->params.verbosity = 4;
  // The inner edges join vertex 1 to vertices 2 to 9, so they get bounds 1 to 8 as lengths. The
  // bounds 0.30 and 0.60 count in the bins they close, 1.30 and above in the bins they open, and
  // empty bins get no line.
  ZEL5_edgeLengthFn = [](const ZEL5_Mesh*, const ZEL5_Sol*, int a, int b) { return lengthBinBounds[a + b - 2]; };
  EXPECT_EQ(capture([&] { ZEL2D_edgeLengthStats(model.mesh, model.met); }).out,
            "\n  -- RESULTING EDGE LENGTHS  8\n"
            "     AVERAGE LENGTH               1.5277\n"
            "     SMALLEST EDGE LENGTH         0.3000        1      2\n"
            "     LARGEST  EDGE LENGTH         5.0000        9      1 \n"
            "     0.60 < L < 1.30         2   25.00 %  \n"
            "\n     HISTOGRAMM:\n"
            "     0.00 < L < 0.30         1   12.50 %  \n"
            "     0.30 < L < 0.60         1   12.50 %  \n"
            "     0.71 < L < 0.90         2   25.00 %  \n"
            "     1.30 < L < 1.41         1   12.50 %  \n"
            "     1.41 < L < 2.00         1   12.50 %  \n"
            "     2.00 < L < 5.00         1   12.50 %  \n"
            "     5.   < L                1   12.50 %  \n");
}

}  // namespace
}  // namespace zel::test
