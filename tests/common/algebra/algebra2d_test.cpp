/*
 * Exercises the planar algebra of metrics: orientation, eigenvalues of symmetric and general
 * matrices, and the reduction of two metrics to a common basis together with their intersection
 * and interpolation. A metric is given as its three entries xx, xy, yy, and a general matrix as
 * four entries row by row. Results are checked against hand-worked values or against properties
 * that must hold for any input. The failure tests also require untouched outputs and a warning
 * that is not repeated.
 */
#include "zel2d/common/algebra2d.h"

#include <random>

#include "common/algebra/eigen2d.h"
#include "support/console.h"
#include "support/tensors.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

ZEL5_Mesh meshWithBounds(double hmin, double hmax) {
  ZEL5_Mesh mesh{};
  mesh.params.hmin = hmin;
  mesh.params.hmax = hmax;
  return mesh;
}

TEST(Orientation, IsTwiceTheSignedArea) {
  const double a[] = {1, 1}, b[] = {3, 1}, c[] = {1, 4}, inLine[] = {7, 1};
  EXPECT_EQ(ZEL5_orient2d(a, b, c), 6);
  EXPECT_EQ(ZEL5_orient2d(a, c, b), -6);
  EXPECT_EQ(ZEL5_orient2d(a, b, inLine), 0);
}

TEST(SymmetricEigen2d, BothSolversGiveOrthonormalEigenvectors) {
  const std::vector<Tensor> matrices{{2, 0, 1},
                                     {1, 0, 2},
                                     {4, 0, 4},
                                     {0, 0, 0},
                                     {-5, 2, -1},
                                     {508, -504, 502},
                                     {3e-9, 1e-9, 1e-9},
                                     {1e200, 3e199, 0},
                                     // The entries of a row of m - lambda * I have the same magnitude.
                                     {3, 1, 3},
                                     {3, -1, 3},
                                     {-3, 1, -3},
                                     // The trace vanishes, or nearly so beside an off-diagonal entry that is no larger.
                                     {0, 1, 0},
                                     {1, 2, -1},
                                     {-1, 2, 1},
                                     {1, 1.1e-6, -1 + 9e-7},
                                     {1, 1.1e-6, -1 - 9e-7}};
  for (const auto solver : {ZEL5_eigensym, ZEL5_eigen2}) {
    for (const Tensor& m : matrices) {
      SCOPED_TRACE(::testing::PrintToString(m));
      double lambda[2], vp[2][2];
      ASSERT_NE(solver(m.data(), lambda, vp), 0);
      // The floor keeps the null matrix from dividing 0 by 0.
      const double scale = std::max(std::fabs(lambda[0]) + std::fabs(lambda[1]), 1e-100);
      for (int i = 0; i < 2; ++i) {
        const Vec2 v = toVec2(vp[i]);
        EXPECT_NEAR(norm(v), 1, 1e-15);
        // The residual is scaled before its norm is taken, as squaring entries near 1e200 would
        // overflow.
        EXPECT_LT(norm((toSym2(m.data()) * v - lambda[i] * v) / scale), 3e-7);
      }
      // A cross product of +1, not -1, means that the second vector is the first turned
      // counterclockwise.
      EXPECT_NEAR(cross(toVec2(vp[0]), toVec2(vp[1])), 1, 1e-15);
    }
  }
}

TEST(SymmetricEigen2d, EachSolverKeepsItsOrder) {
  struct Case {
    decltype(&ZEL5_eigensym) solver;
    Tensor m;
    int result;
    double first, second;
  };
  // ZEL5_eigensym puts the smaller value first and merges close ones: 4 - 1e-7 and 4 + 1e-7 come
  // back as one double value with result 2. ZEL5_eigen2 keeps the order of a diagonal matrix, and
  // puts -4 before -2 in a coupled one.
  for (const auto& [solver, m, result, first, second] :
       {Case{ZEL5_eigensym, {2, 0, 1}, 1, 1, 2}, Case{ZEL5_eigensym, {4, 1e-7, 4}, 2, 4 - 1e-7, 4 - 1e-7},
        Case{ZEL5_eigen2, {1, 0, 3}, 1, 1, 3}, Case{ZEL5_eigen2, {3, 0, 1}, 1, 3, 1},
        Case{ZEL5_eigen2, {-3, 1, -3}, 1, -4, -2}, Case{ZEL5_eigen2, {0, 1, 0}, 1, 1, -1}}) {
    double lambda[2], vp[2][2];
    EXPECT_EQ(solver(m.data(), lambda, vp), result);
    EXPECT_NEAR(lambda[0], first, 1e-14);
    EXPECT_NEAR(lambda[1], second, 1e-14);
  }
}

TEST(GeneralEigen2d, WritesOnlyWhatItFinds) {
  double lambda[2] = {}, vp[2][2] = {};
  const double doubled[] = {2, 0, 0, 2}, negative[] = {-1, 0, 0, 1}, sheared[] = {1, 2, 0, 3};
  EXPECT_EQ(ZEL5_eigenv2d(0, doubled, lambda, vp), 2);
  // A double eigenvalue is stored once and the second slot keeps its 0. The vectors stay unwritten
  // too, which the check after the refusals covers.
  EXPECT_THAT(lambda, ElementsAre(2, 0));

  const auto refuse = [&] { return ZEL5_eigenv2d(0, negative, lambda, vp); };
  const Outcome first = outcomeOf(refuse), second = outcomeOf(refuse);
  EXPECT_EQ(first.result + second.result, 0);
  EXPECT_EQ(first.err, "\n  ## Warning: ZEL5_eigenv2d: at least 1 metric with a negative eigenvalue: -1.000000 \n");
  EXPECT_EQ(second.err, "");
  EXPECT_THAT(vp, ElementsAre(ElementsAre(0, 0), ElementsAre(0, 0)));

  // The rows are (1, 2) and (0, 3). The vector (1, 1) is mapped to (3, 3), so its unit form
  // belongs to the eigenvalue 3.
  EXPECT_EQ(ZEL5_eigenv2d(0, sheared, lambda, vp), 1);
  EXPECT_THAT(lambda, ElementsAre(1, 3));
  EXPECT_THAT(vp[0], ElementsAre(1, 0));
  EXPECT_DOUBLE_EQ(vp[1][0], std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(vp[1][1], std::sqrt(0.5));
}

// Rounding leaves the quotient of a metric and its triple with a slightly negative discriminant; a turn that is
// stretched has one in earnest.
TEST(GeneralEigen2d, RefusesComplexEigenvaluesButNotRounding) {
  struct Case {
    std::array<double, 4> m;
    int result;
    double first;
  };
  // The first matrix has trace 4 and determinant 5, hence discriminant 16 - 20 = -4, and the -7
  // must survive. The third has about -8e-31 from rounding alone and counts as a double 3.
  for (const Case& test :
       {Case{{2, 1, -1, 2}, 0, -7}, Case{{1, 4, -1, 1}, 0, -7},
        Case{{3.0000000000000013, 9.972288700128812e-16, -9.972288700128812e-16, 2.9999999999999996}, 2, 3},
        Case{{3, 1, 0, 1}, 1, 1}}) {
    double lambda[2] = {-7, -7}, vp[2][2] = {};
    const Outcome outcome = outcomeOf([&] { return ZEL5_eigenv2d(0, test.m.data(), lambda, vp); });
    EXPECT_EQ(outcome.result, test.result);
    EXPECT_EQ(outcome.err, "");
    EXPECT_NEAR(lambda[0], test.first, 1e-15);
  }
}

TEST(MetricAlgebra2d, HoldsForRandomMetrics) {
  // The random sizes lie between 0.01 and 1, well inside these bounds, so no clipping disturbs the
  // comparisons.
  const ZEL5_Mesh mesh = meshWithBounds(1e-6, 1e3);
  std::mt19937 random(1);
  const auto uniform = [&] { return std::uniform_real_distribution<>()(random); };
  const auto anyMetric = [&] {
    const double along = std::pow(10, -2 * uniform()), across = std::pow(10, -2 * uniform());
    return metricOfSizes(along, across, 7 * uniform());
  };
  for (int trial = 0; trial < 500; ++trial) {
    // Every tenth pair is proportional. The reduction then has a double eigenvalue and no
    // preferred directions of its own.
    const Tensor m = anyMetric(), n = trial % 10 ? anyMetric() : Tensor{2 * m[0], 2 * m[1], 2 * m[2]};
    double dm[2], dn[2], vp[2][2];
    ASSERT_TRUE(ZEL5_simred2d(nullptr, m.data(), n.data(), dm, dn, vp));

    Tensor first{}, second{}, finer{}, between{};
    // The last argument 2 selects the second metric only, so the first must stay zero.
    ASSERT_TRUE(ZEL5_updatemet2d_ani(first.data(), second.data(), dm, dn, vp, 2));
    EXPECT_EQ(first, Tensor{});
    EXPECT_THAT(second, isCloseTo(n, 1e-8));
    ASSERT_TRUE(ZEL5_recomposeOneMetric2d(first.data(), dm, vp));
    EXPECT_THAT(first, isCloseTo(m, 1e-8));

    const double t = uniform();
    ASSERT_TRUE(ZEL5_intersecmet22(&mesh, m.data(), n.data(), finer.data()));
    ASSERT_TRUE(ZEL5_interpmet22(nullptr, m.data(), n.data(), t, between.data()));
    // Along the shared directions the intersection has the smaller of the two sizes, and the
    // interpolation is linear in size, not in the metric entries.
    for (const Vec2 u : toBasis2(vp)) {
      const auto sizeIn = [u](const Tensor& metric) { return 1 / std::sqrt(quadraticForm(toSym2(metric.data()), u)); };
      EXPECT_NEAR(sizeIn(finer), std::min(sizeIn(m), sizeIn(n)), 1e-9);
      EXPECT_NEAR(sizeIn(between), (1 - t) * sizeIn(m) + t * sizeIn(n), 1e-9);
    }
  }
}

TEST(MetricAlgebra2d, IntersectionKeepsWithinTheBounds) {
  struct Case {
    double hmin, hmax;
    Tensor m, n, expected;
  };
  // A size h corresponds to the eigenvalue 1 / h^2. In the second case the larger values are 2 and
  // 400, which the bounds 4 and 100 turn into 4 and 100. In the third the bounds cross, and the
  // limit from hmin wins with 1.
  for (auto [hmin, hmax, m, n, expected] :
       {Case{0.1, 10, {1, 0, 1}, {400, 0, 400}, {100, 0, 100}}, Case{0.1, 0.5, {1, 0, 400}, {2, 0, 1}, {4, 0, 100}},
        Case{1, 0.5, {9, 0, 1}, {1, 0, 9}, {1, 0, 1}}}) {
    const ZEL5_Mesh mesh = meshWithBounds(hmin, hmax);
    // The result is written over the first operand, which must therefore be read before it is
    // overwritten.
    ASSERT_TRUE(ZEL5_intersecmet22(&mesh, m.data(), n.data(), m.data()));
    EXPECT_THAT(m, isCloseTo(expected));
  }
}

TEST(MetricAlgebra2d, FailuresWriteNothingAndWarnOnce) {
  const ZEL5_Mesh mesh = meshWithBounds(0.01, 10);
  // The determinant of the first is 1 - 1 = 0, while that of the last overflows, as 1e300 squared
  // exceeds the range of a double.
  const double singular[] = {1, 1, 1}, unit[] = {1, 0, 1}, indefinite[] = {-1, 0, 1}, huge[] = {1e300, 1e299, 1e300};
  double out[3] = {}, dm[2], dn[2], vp[2][2], parallel[2][2] = {{1, 0}, {1, 1e-7}};
  int successes = 0;
  const Printed printed = capture([&] {
    for (int round = 0; round < 2; ++round) {
      successes += ZEL5_intersecmet22(&mesh, singular, unit, out) + ZEL5_intersecmet22(&mesh, unit, indefinite, out);
      successes +=
          ZEL5_simred2d(&mesh, unit, indefinite, dm, dn, vp) + ZEL5_simred2d(&mesh, singular, unit, dm, dn, vp);
      // At parameter 0 the answer would be the first metric itself, yet an indefinite second one
      // is still refused.
      successes +=
          ZEL5_interpmet22(&mesh, singular, unit, 0.5, out) + ZEL5_interpmet22(&mesh, unit, indefinite, 0, out);
      successes += ZEL5_simred2d(&mesh, unit, singular, dm, dn, vp) + ZEL5_recomposeOneMetric2d(out, unit, parallel);
      successes += ZEL5_intersecmet22(&mesh, huge, huge, out);
    }
  });
  EXPECT_EQ(successes, 0);
  EXPECT_THAT(out, ElementsAre(0, 0, 0));
  EXPECT_EQ(printed.err,
            "\n  ## Warning: ZEL5_intersecmet22: null metric det : 0.000000E+00 \n"
            "\n  ## Warning: ZEL5_eigenv2d: at least 1 metric with a negative eigenvalue: -1.000000 \n"
            "\n  ## Warning: ZEL5_simred2d: at least 1 failing simultaneous reduction.\n"
            "\n  ## Error: ZEL5_interpmet22: null metric det : 0.000000E+00 \n"
            "\n  ## Error: ZEL5_interpmet22: at least 1 negative eigenvalue: -1.000000 \n");
}

}  // namespace
}  // namespace zel::test
