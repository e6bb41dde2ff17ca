// The self-tests of the simultaneous reduction, of the way back, and of the intersection.
#include "common/algebra/eigenvalues.h"
#include "common/algebra/self_test.h"
#include "zel2d/common/algebra2d.h"
#include "zel2d/common/algebra3d.h"

using namespace zel;

namespace {

// Two metrics with known values in a known basis, and their intersection.
struct MetricPair {
  // Three packed values in the plane, six in space. The arrays have room for six, so a 2-D pair
  // leaves the last three at zero and comparisons must stop at this count.
  int entries;
  std::array<double, 6> m, n, intex;
};

// In the basis (1, 1)/sqrt(2), (1, 2)/sqrt(5) the first metric has the values 1 and 100, the
// second 500 and 4. The intersection has the larger of each, 500 and 100: along (1, 1)/sqrt(2) it
// gives (4500 - 5000 + 1500) / 2 = 500.
constexpr MetricPair kPair2d{3, {508, -504, 502}, {4020, -2020, 1020}, {4500, -2500, 1500}};
// In the basis of skewBasis3d the values are 1, 10, 100 and 8, 400, 1, so the intersection has 8,
// 400, 100.
constexpr MetricPair kPair3d{
    6, kSkewMetric3d, {204.5, -196.5, -203.5, 204.5, 195.5, 204.5}, {254, -246, -154, 254, 146, 254}};

bool isRebuilt(const char* test, const MetricPair& pair, const double* mnum, const double* nnum, double tolerance) {
  const Checks checks(test);
  return checks.equal("first matrix recomposition from simultaneous reduction", pair.entries, pair.m.data(), mnum,
                      tolerance) &&
         checks.equal("second matrix recomposition from simultaneous reduction", pair.entries, pair.n.data(), nnum,
                      tolerance);
}

// The intersection lies within both metrics, so intersecting it with either must give it back, however often.
bool intersectsStably(const char* test, const ZEL5_Mesh* mesh, const MetricPair& pair,
                      int (*intersect)(const ZEL5_Mesh*, const double*, const double*, double*)) {
  // With four intersections a round this makes 80 in a row, all fed with the previous result, so a
  // small drift would add up and show.
  constexpr int kIterations = 20;
  const double *m = pair.m.data(), *n = pair.n.data();
  double intnum[6];
  const auto error = [&] { return ZEL5_maxAbsDiff(pair.entries, pair.intex.data(), intnum); };

  if (!intersect(mesh, m, n, intnum)) return false;
  // Negating <= instead of testing > makes an error that is not a number fail as well.
  if (!(error() <= 1e-12)) {
    printErr("  ## Error metric intersection: in function %s, line %d, max error %e\n", test, __LINE__, error());
    return false;
  }

  for (int iteration = 0; iteration < kIterations; ++iteration) {
    // The line is a parameter because __LINE__ inside the lambda would be the same for all four
    // calls. intnum is both an input and the output, so the solver must read its inputs before it
    // overwrites them.
    const auto keeps = [&](const double* first, const double* second, int line) {
      if (!intersect(mesh, first, second, intnum)) return false;
      if (error() <= 1e-10) return true;
      printErr("  ## Error metric re-intersection: in function %s, line %d, iteration %d, max error %e\n", test, line,
               iteration, error());
      return false;
    };
    // Both metrics are tried in both argument positions, so a solver that treats its two inputs
    // differently is exercised either way.
    if (!keeps(n, intnum, __LINE__)) return false;
    if (!keeps(intnum, n, __LINE__)) return false;
    if (!keeps(m, intnum, __LINE__)) return false;
    if (!keeps(intnum, m, __LINE__)) return false;
  }
  return true;
}

// Borrowed arrays. isRightReduction unpacks the members by position, so their order must stay the
// same there and in the braces of the callers.
struct ExpectedReduction {
  const double *m, *n, *dmex, *dnex, *vpex;
};

// Sized for space. In the plane the first two values and the first four vector entries are used.
struct ComputedReduction {
  double dmnum[3], dnnum[3], vpnum[9];
};

// The computed values come by value because the sort reorders them in place; the caller's own
// results stay as the solver left them.
bool isRightReduction(const char* test, int dimension, const ExpectedReduction& expected, ComputedReduction computed,
                      double secondTolerance) {
  const auto [m, n, dmex, dnex, vpex] = expected;
  auto& [dmnum, dnnum, vpnum] = computed;
  double work[3];
  int8_t perm[3];
  // The comparisons below go index by index, so the pairs are first put into a fixed order, and
  // the expected values and vectors must be listed in that same order.
  ZEL5_sortTwoEigenPairs(dimension, dmnum, dnnum, vpnum, work, perm);

  const Checks checks(test);
  double ivpnum[9];
  // The inversion comes last in the chain: a basis without an inverse ends the test before ivpnum
  // is read.
  if (!checks.equal("first matrix coreduction values", dimension, dmex, dmnum, 1e-13) ||
      !checks.equal("second matrix coreduction values", dimension, dnex, dnnum, 1e-12) ||
      !checks.parallel("matrix coreduction vectors", dimension, vpex, vpnum) || !invert(dimension, vpnum, ivpnum))
    return false;

  double mnum[6], nnum[6];
  // The basis need not be orthogonal, so its transpose cannot stand in for its inverse when a
  // matrix is rebuilt from its values.
  ZEL5_recomposeFromEigen(dimension, mnum, dmnum, ivpnum);
  ZEL5_recomposeFromEigen(dimension, nnum, dnnum, ivpnum);
  return checks.equal("first matrix coreduction recomposition", packedLength(dimension), m, mnum, 1e-13) &&
         checks.equal("second matrix coreduction recomposition", packedLength(dimension), n, nnum, secondTolerance);
}

}  // namespace

int ZEL5_test_updatemet2d_ani() {
  const double a = 1.0 / std::sqrt(2.0);
  const double dm[] = {1, 100}, dn[] = {500, 4};
  double vp[2][2] = {{a, a}, {1.0 / std::sqrt(5.0), 2.0 / std::sqrt(5.0)}};
  double mnum[3], nnum[3];
  // Both flags are set because both matrices are compared afterwards and hold no value before the
  // call.
  return ZEL5_updatemet2d_ani(mnum, nnum, dm, dn, vp, kFirstChanged | kSecondChanged) &&
         isRebuilt(__func__, kPair2d, mnum, nnum, kOver1eMinus11);
}

int ZEL5_test_updatemet3d_ani() {
  const double dm[] = {1, 10, 100}, dn[] = {8, 400, 1};
  double mnum[6], nnum[6];
  return ZEL5_updatemet3d_ani(mnum, nnum, dm, dn, skewBasis3d().data(), kFirstChanged | kSecondChanged) &&
         isRebuilt(__func__, kPair3d, mnum, nnum, 1e-13);
}

int ZEL5_test_intersecmet22(const ZEL5_Mesh* mesh) {
  return intersectsStably(__func__, mesh, kPair2d, ZEL5_intersecmet22);
}

int ZEL5_test_intersecmet33(const ZEL5_Mesh* mesh) {
  return intersectsStably(__func__, mesh, kPair3d, ZEL5_intersecmet33);
}

int ZEL5_test_simred2d(const ZEL5_Mesh* mesh, const double m[3], const double n[3], const double dm[2],
                       const double dn[2], const double vp[4]) {
  ComputedReduction computed{};
  double rows[2][2];
  if (!ZEL5_simred2d(mesh, m, n, computed.dmnum, computed.dnnum, rows)) return 0;
  // The checks step through the vectors as one list, with the second row starting at entry 2.
  flatten(rows, computed.vpnum);
  return isRightReduction(__func__, 2, {m, n, dm, dn, vp}, computed, kOver1eMinus11);
}

int ZEL5_test_simred3d(const ZEL5_Mesh* mesh, const double m[6], const double n[6], const double dm[3],
                       const double dn[3], const double vp[9]) {
  ComputedReduction computed{};
  return ZEL5_simred3d(mesh, m, n, computed.dmnum, computed.dnnum, computed.vpnum) &&
         isRightReduction(__func__, 3, {m, n, dm, dn, vp}, computed, 1e-12);
}
