/*
 * Tests the truncation of metrics in space, with both bounds given and with both derived. Each
 * test adds points that carry one metric apiece, marks some as unstamped or removed, runs the
 * truncation with its output captured and compares metrics, bounds and warnings.
 */
#include "support/console.h"
#include "support/space.h"

namespace zel::test {
namespace {

void addMetrics(Surface& s, std::initializer_list<Sym3> metrics) {
  for (const Sym3& metric : metrics) s.set(s.add({}), metric);
}

Outcome truncate(Surface& s) {
  return outcomeOf([&] { return ZEL5_3dSolTruncature_ani(&s.mesh, &s.met); });
}

TEST(Truncation3d, GivenBoundsClampTheSizesAndReplaceUnusableMetrics) {
  Surface s;
  addMetrics(s, {tiltedMetric(1, 10, 100), tiltedMetric(-1, 2, 3), isotropic3(0), isotropic3(9), isotropic3(99)});
  // Point 4 has a valid metric but no current stamp, so it is overwritten; the removed point 5
  // keeps its own.
  s.points[4].stamp = -1;
  s.points[5].tag = KT_REMOVED;
  s.mesh.params.hminSet = s.mesh.params.hmaxSet = 1;
  s.mesh.params.hmax = 0.5;

  // Flagged as given but negative, so the call fails and changes no metric.
  s.mesh.params.hmin = -1;
  EXPECT_EQ(truncate(s).result, 0);
  EXPECT_EQ(s.at(1), listOf(tiltedMetric(1, 10, 100)));

  s.mesh.params.hmin = 0.2;
  const Outcome outcome = truncate(s);
  EXPECT_EQ(outcome.result, 1);
  EXPECT_THAT(outcome.err, HasSubstr("ZEL5_truncate_met3d: at least 1 wrong metric"));
  EXPECT_THAT(outcome.err, Not(HasSubstr("Unable to diagonalize")));
  // Sizes 0.2 and 0.5 allow eigenvalues from 4 to 25, so 1 rises to 4 and 100 drops to 25.
  EXPECT_THAT(s.at(1), near(listOf(tiltedMetric(4, 10, 25))));
  for (const int ip : {2, 3, 4}) EXPECT_EQ(s.at(ip), listOf(isotropic3(4)));
  EXPECT_EQ(s.at(5), listOf(isotropic3(99)));
}

TEST(Truncation3d, DerivesTheBoundsFromTheMeaningfulEigenvalues) {
  Surface s;
  addMetrics(
      s, {tiltedMetric(0.25, 4, 100), {INFINITY, 0, 0, 9, 0, 9}, {-1, 0, 0, 9, 0, 9}, isotropic3(0), isotropic3(1e6)});
  // Unstamped, so its eigenvalue 1e6 does not enter hmin, which stays a tenth of 1 / sqrt(100).
  s.points[5].stamp = -1;

  const Outcome outcome = truncate(s);
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.out,
            " ## Warning: ZEL5_3dSolTruncature_ani: 481: non diagonalizable metric. Impose hmax size at point\n");
  EXPECT_NEAR(s.mesh.params.hmin, 0.01, 1e-12);
  EXPECT_NEAR(s.mesh.params.hmax, 5, 1e-9);
  EXPECT_THAT(s.at(1), near(listOf(tiltedMetric(0.25, 4, 100))));
  for (const int ip : {3, 4, 5}) EXPECT_THAT(s.at(ip), near(listOf(isotropic3(0.04))));
}

}  // namespace
}  // namespace zel::test
