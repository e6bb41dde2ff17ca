/*
 * Exercises the eigen solver for 3 by 3 matrices and the reduction, intersection and rebuilding of
 * spatial metrics. Most inputs are built backwards: chosen eigenvalues are placed in a known
 * orthonormal or skew basis, so the answer is known beforehand. Symmetric matrices are passed as
 * the six entries of the upper triangle row by row, full ones as nine. The order of eigenvalues is
 * left open, so results are compared as sets or as rebuilt matrices.
 */
#include <cstdlib>

#include "support/console.h"
#include "support/space.h"

namespace zel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::UnorderedPointwise;

// Unit vectors, but not orthogonal.
const Mat3 kSkew = byRows(unit({1, 1, 0}), unit({0, 2, 1}), unit({3, 0, 1}));

Mat3 diagonalMatrix(const Diagonal3& d) { return full(alongAxes(d, kIdentity3)); }

// The metric that has these values in the skew basis.
Sym3 skewMetric(const Diagonal3& values) { return alongAxes(values, transposed(*inverse(kSkew))); }

TEST(Eigen3d, FindsTheEigenpairsAndTheirMultiplicity) {
  setenv("ZEL_EIGENV_DDEBUG", "1", 1);
  // The code is 1 for distinct values, 2 for a double and 3 for a triple one. Closeness is
  // relative: gaps of 1e-8 around 5 merge, while values of some 1e-7 stay apart.
  const std::pair<Diagonal3, int> cases[] = {
      {{1, 2, 3}, 1},
      {{1e3, 5e4, 2e6}, 1},
      {{-4, -1, 2}, 1},
      {{1e-7, -3e-7, -5e-7}, 1},
      {{1, 1, 3}, 2},
      {{7, 2, 7}, 2},
      {{5, 5 + 1e-8, 5 - 1e-8}, 3},
      // A value at zero, or just below it, takes further passes of the root search.
      {{0, 1, 3}, 1},
      {{-1e-6, 1, 2}, 1},
      {{2, -3e-6, 2.5}, 1}};
  for (const auto& [values, code] : cases) {
    for (const bool symmetric : {true, false}) {
      SCOPED_TRACE(::testing::PrintToString(values) + (symmetric ? " symmetric" : " full"));
      const Mat3 columns = transposed(symmetric ? kTilted : kSkew);
      // The chosen vectors become columns, so this product has them as eigenvectors. With the skew
      // basis it is in general not symmetric.
      const Mat3 a = columns * diagonalMatrix(values) * *inverse(columns);
      const double tolerance = 1e-8 * largestEntry(a);

      double lambda[3], vp[9];
      ASSERT_EQ(ZEL5_eigenv3d(symmetric, symmetric ? listOf(upperTriangle(a)).data() : listOf(a).data(), lambda, vp),
                code);
      EXPECT_THAT(lambda, UnorderedPointwise(DoubleNear(tolerance), values));
      const Mat3 vectors = toMat3(vp);
      for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(listOf(a * vectors[i]), near(listOf(lambda[i] * vectors[i]), tolerance));
        EXPECT_NEAR(norm(vectors[i]), 1, 1e-12);
      }
      // Orthonormal vectors span a volume of 1. Those of a full matrix need only be independent,
      // even where a value is double.
      EXPECT_GT(std::abs(determinant(vectors)), symmetric ? 1 - 1e-9 : 0.1);
    }
  }
}

// The roots of the cubic are then inexact by as much as they differ, and say little about the directions.
TEST(Eigen3d, CloseEigenvaluesDoNotSpoilTheMetric) {
  const Surface s;
  for (int step = 0; step < 28; ++step) {
    // The gap grows from 1e-7 to about 6e-3, passing from values that count as equal to values
    // that are clearly apart.
    const double gap = 1e-7 * std::pow(1.5, step);
    for (const double third : {1 - 0.7 * gap, 0.5, 2.0}) {
      SCOPED_TRACE(::testing::PrintToString(std::pair(gap, third)));
      const auto m = listOf(tiltedMetric(1, 1 + gap, third));
      double out[6];
      ASSERT_TRUE(ZEL5_eigenDecompRecomp(3, 1, m.data(), out));
      EXPECT_THAT(out, near(m, 1e-4));

      // In the shared skew basis the ratios of second to first are 1, 1 + gap and the third value.
      // The intersection keeps the larger eigenvalue in each direction, hence the maximum with 1.
      const auto first = listOf(skewMetric({1, 2, 3})), second = listOf(skewMetric({1, 2 * (1 + gap), 3 * third}));
      ASSERT_TRUE(ZEL5_intersecmet33(&s.mesh, first.data(), second.data(), out));
      EXPECT_THAT(out, near(listOf(skewMetric({1, 2 * (1 + gap), 3 * std::max(1.0, third)})), 1e-3));
    }
  }
}

TEST(Eigen3d, TakesDiagonalAndTinyMatricesAsTheyStand) {
  // A diagonal matrix returns 1 although 3 occurs twice, so the code does not tell the
  // multiplicity here. In the second matrix the entry 1e-8 is ignored.
  for (const Sym3& m : {Sym3{3, 0, 0, -1, 0, 3}, Sym3{1e-7, 1e-8, 0, 2e-7, 0, 1e-7}}) {
    double lambda[3], vp[9];
    EXPECT_EQ(ZEL5_eigenv3d(1, listOf(m).data(), lambda, vp), 1);
    EXPECT_EQ(toDiagonal3(lambda), diagonal(full(m)));
    EXPECT_EQ(toMat3(vp), kIdentity3);
  }
}

TEST(Eigen3d, FailsWithoutThreeRealRoots) {
  double lambda[3], vp[9];
  // The second matrix turns the plane by a right angle and so has only one real eigenvalue.
  for (const Mat3& a : {Mat3{}, byRows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}), byRows({1, 1, 0}, {1, NAN, 0}, {0, 0, 1})})
    EXPECT_EQ(ZEL5_eigenv3d(0, listOf(a).data(), lambda, vp), 0);

  const auto failure = [&](std::array<double, 4> p) {
    const Outcome outcome = outcomeOf([&] { return newton3(p.data(), lambda); });
    EXPECT_EQ(outcome.result, 0);
    return outcome.err;
  };
  // Coefficients start with the constant: x^3 - x - 6 has the root 2, but the remaining x^2 + 2x +
  // 3 has no real roots.
  EXPECT_THAT(failure({-6, -1, 0, 1}), HasSubstr("newton3: ERR 9103"));
  EXPECT_THAT(failure({2, -2, 0, 1}), HasSubstr("newton3: ERR 9102"));  // The iterates cycle between 0 and 1.
  // The leading coefficient must be 1. The complaint about it is printed once, so the same call is
  // silent the second time.
  EXPECT_THAT(failure({-6, 11, -6, 2}), HasSubstr("bad use of newton3"));
  EXPECT_EQ(failure({-6, 11, -6, 2}), "");
}

TEST(Eigen3d, AccuracyCheckDumpsAWrongDecomposition) {
  const auto m = listOf(tiltedMetric(1, 2, 3));
  const auto check = [&](double third, int symmetric) {
    const double lambda[] = {1, 2, third}, w[] = {4, 5, 6};
    return outcomeOf(
        [&] { return ZEL5_check_accuracy(m.data(), lambda, listOf(kTilted).data(), w, w, w, 3, 1, symmetric); });
  };
  EXPECT_EQ(check(3, 1).result, 1);
  EXPECT_EQ(check(1e6, 0).result, 1);
  EXPECT_EQ(check(NAN, 1).result, 0);
  const Outcome wrong = check(1e6, 1);
  EXPECT_EQ(wrong.result, 0);
  EXPECT_THAT(wrong.err, HasSubstr("\n  ## Error: ZEL5_check_accuracy:lambda : 1.000000 2.000000 1000000.000000\n"));
}

TEST(Reduction3d, MakesBothMetricsDiagonalAndIntersectsThem) {
  // The second metric of the case with the coordinate plane doubles the xz block and takes y from
  // 7 to 1. The quotient is diagonal with 2, 1/7 and 2, though neither metric is.
  const Sym3 skew = skewMetric({1, 10, 100}), coupled{5, 0, 2, 7, 0, 3};
  const struct {
    const char* name;
    Sym3 m, n, intersection;
  } cases[] = {
      {"three ratios", skew, skewMetric({8, 400, 1}), skewMetric({8, 400, 100})},
      {"a double ratio", skew, skewMetric({3, 30, 1}), skewMetric({3, 30, 100})},
      {"a triple ratio", skew, 2 * skew + dyad(1e-10, {1, 1, 0}), 2 * skew},
      {"diagonal metrics", {4, 0, 0, 1, 0, 9}, {1, 0, 0, 2, 0, 3}, {4, 0, 0, 2, 0, 9}},
      // In these M^-1 N is diagonal, but the axes are no common basis.
      {"equal metrics", tiltedMetric(1, 2, 3), tiltedMetric(1, 2, 3), tiltedMetric(1, 2, 3)},
      {"one ratio in a coordinate plane", coupled, {10, 0, 4, 1, 0, 6}, {10, 0, 4, 7, 0, 6}},
      {"a far coarser second metric", skew, 1e-8 * skew, skew},
  };
  const Surface s;
  for (const auto& [name, first, second, intersection] : cases) {
    SCOPED_TRACE(name);
    auto m = listOf(first), n = listOf(second);
    double dm[3], dn[3], vp[9];
    ASSERT_TRUE(ZEL5_simred3d(nullptr, m.data(), n.data(), dm, dn, vp));
    // The same vectors must make both metrics diagonal, with the returned values in matching
    // order.
    EXPECT_THAT(listOf(inBasis(toMat3(vp), first)), near({dm[0], 0, 0, dm[1], 0, dm[2]}, 1e-7));
    EXPECT_THAT(listOf(inBasis(toMat3(vp), second)), near({dn[0], 0, 0, dn[1], 0, dn[2]}, 1e-7));

    // The output is the second operand itself, so working in place has to be possible.
    ASSERT_TRUE(ZEL5_intersecmet33(&s.mesh, m.data(), n.data(), n.data()));
    EXPECT_THAT(n, near(listOf(intersection), 1e-7));
  }
}

TEST(Reduction3d, IntersectionKeepsWithinTheBounds) {
  Surface s;
  s.mesh.params.hmin = 0.1;
  s.mesh.params.hmax = 0.25;
  double out[6];
  // The larger values are 8, 400 and 50. The sizes 0.25 and 0.1 allow eigenvalues from 16 to 100,
  // which gives 16, 100 and 50.
  ASSERT_TRUE(
      ZEL5_intersecmet33(&s.mesh, listOf(skewMetric({1, 10, 50})).data(), listOf(skewMetric({8, 400, 1})).data(), out));
  EXPECT_THAT(out, near(listOf(skewMetric({16, 100, 50}))));
}

TEST(Reduction3d, RebuildsOnlyTheMetricThatIsAskedFor) {
  const Diagonal3 dm{1, 2, 3}, dn{4, 5, 6};
  const auto vp = listOf(kSkew);
  std::array<double, 6> m{}, n{}, byColumns{};
  // The third vector of this basis is null, so there is no inverse to rebuild a metric from.
  EXPECT_FALSE(
      ZEL5_updatemet3d_ani(m.data(), n.data(), dm.data(), dn.data(), listOf(diagonalMatrix({1, 1, 0})).data(), 3));
  ASSERT_TRUE(ZEL5_updatemet3d_ani(m.data(), n.data(), dm.data(), dn.data(), vp.data(), 2));
  EXPECT_THAT(m, ::testing::Each(0.0));
  EXPECT_THAT(listOf(inBasis(kSkew, toSym3(n.data()))), near({4, 0, 0, 5, 0, 6}));

  // Here the inverse basis is passed directly, and the sum of dn[i] times the dyads of its columns
  // gives the same metric.
  ZEL5_recompSymCols(3, byColumns.data(), dn.data(), listOf(*inverse(kSkew)).data());
  EXPECT_THAT(byColumns, near(n));
}

TEST(Reduction3d, FailsOnMetricsThatAreNotPositiveAndWarnsOnce) {
  const Surface s;
  const auto intersect = [&](const Sym3& m, const Sym3& n) {
    std::array<double, 6> out{};
    const Outcome outcome =
        outcomeOf([&] { return ZEL5_intersecmet33(&s.mesh, listOf(m).data(), listOf(n).data(), out.data()); });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(out, ::testing::Each(0.0));
    return outcome.err;
  };
  // One negative eigenvalue is enough for a refusal, which comes without a message. In this test
  // only the first metric being singular prints one.
  EXPECT_EQ(intersect(isotropic3(1), tiltedMetric(1, 2, -3)), "");
  EXPECT_EQ(intersect(isotropic3(1), {NAN, 0, 0, 1, 0, 1}), "");
  EXPECT_EQ(intersect({1, 1, 1, 1, 1, 1}, isotropic3(1)),
            "\n  ## Warning: ZEL5_simred3d: unable to invert the matrix.\n");
  EXPECT_EQ(intersect(isotropic3(1), isotropic3(0)), "");
}

}  // namespace
}  // namespace zel::test
