/*
 * Runs the self-tests that the library carries for its matrix code, first with correct reference
 * data and then with data spoilt on purpose. The constants below hold matrices in packed or full
 * form with their known decompositions, and the tables of callables bind them so that each row
 * runs through outcomeOf in the same way. A self-test answers 1 and prints nothing on success; on
 * a mismatch it answers 0 and reports one failed check.
 */
#include <functional>

#include "support/console.h"
#include "support/space.h"

namespace zel::test {
namespace {

using ::testing::MatchesRegex;

const double a = 1 / std::sqrt(2.0), b = 1 / std::sqrt(5.0);

// Two metrics, their values in a basis that is not orthogonal, and that basis.
const double m2[] = {508, -504, 502}, n2[] = {4020, -2020, 1020};
// Each value is v * M * v for a basis vector v. For (a, a) and m2 that is (508 - 2 * 504 + 502) /
// 2 = 1, and for (b, 2b) it is (508 - 4 * 504 + 4 * 502) / 5 = 100. The mixed products vanish for
// both metrics, so one basis serves the two.
const double dm2[] = {1, 100}, dn2[] = {500, 4}, basis2[] = {a, a, b, 2 * b};
const double m3[] = {55.5, -54.5, 44.5, 55.5, -45.5, 55.5}, n3[] = {204.5, -196.5, -203.5, 204.5, 195.5, 204.5};
const double dm3[] = {1, 10, 100}, dn3[] = {8, 400, 1}, basis3[] = {a, a, 0, 0, a, a, a, 0, a};

// Matrices with their eigenvalues and eigenvectors, and for the full ones the inverse of these.
const double sym2[] = {2, 1, 2}, symValues2[] = {1, 3}, symVectors2[] = {-a, a, a, a};
// The lower block {3, 4, 4, 9} has trace 12 and determinant 11, hence the values 1 and 11; the
// separate entry 2 falls between them. Values are listed in rising order, with the vectors in the
// same order.
const double sym3[] = {2, 0, 0, 3, 4, 9}, symValues3[] = {1, 2, 11},
             symVectors3[] = {0, -2 * b, b, 1, 0, 0, 0, b, 2 * b};
// Vectors are stored one after the other as rows, and the inverse is that of this row matrix: (a,
// a) times the columns of the inverse gives 0 and 1.
const double full2[] = {1, 2, 0, 3}, fullValues2[] = {1, 3}, fullVectors2[] = {1, 0, a, a},
             fullInverse2[] = {1, 0, -1, 1 / a};
const double full3[] = {1, 1, 0, 0, 2, 2, 0, 0, 4}, fullValues3[] = {1, 2, 4};
const double fullVectors3[] = {1, 0, 0, 1, 1, 0, 1, 3, 3}, fullInverse3[] = {1, 0, 0, -1, 1, 0, 2.0 / 3, -1, 1.0 / 3};

TEST(SelfTests, AllEighteenPassSilently) {
  const Surface s;
  const std::function<int()> tests[] = {
      ZEL5_test_invmat22,
      ZEL5_test_invmat33,
      ZEL5_test_transpose3d,
      ZEL5_test_dotprod,
      ZEL5_test_crossprod3d,
      ZEL5_test_mn,
      ZEL5_test_rotmatrix,
      ZEL5_test_rmtr,
      ZEL5_test_updatemet2d_ani,
      ZEL5_test_updatemet3d_ani,
      [&] { return ZEL5_test_intersecmet22(&s.mesh); },
      [&] { return ZEL5_test_intersecmet33(&s.mesh); },
      [&] { return ZEL5_test_simred2d(&s.mesh, m2, n2, dm2, dn2, basis2); },
      [&] { return ZEL5_test_simred3d(&s.mesh, m3, n3, dm3, dn3, basis3); },
      [] { return ZEL5_test_eigenvmatsym2d(sym2, symValues2, symVectors2); },
      [] { return ZEL5_test_eigenvmatsym3d(sym3, symValues3, symVectors3); },
      [] { return ZEL5_test_eigenvmatnonsym2d(full2, fullValues2, fullVectors2, fullInverse2); },
      [] { return ZEL5_test_eigenvmatnonsym3d(full3, fullValues3, fullVectors3, fullInverse3); },
  };
  for (const auto& test : tests) {
    const Outcome outcome = outcomeOf(test);
    // The pointer difference gives the row in the table, since the callables carry no name.
    EXPECT_EQ(outcome.result, 1) << "row " << &test - tests;
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(SelfTests, NameTheFirstCheckThatFails) {
  Surface s;
  // Raising hmin alone makes both intersection checks fail, so their expected results hold only
  // for the default size bounds of the mesh.
  s.mesh.params.hmin = 0.1;
  // Taken together, falling and swapped still rebuild sym2 correctly, so only the order of the
  // eigenvalues is wrong. NAN compares false with everything, so a check that merely asks whether
  // the error exceeds a bound would let it through.
  const double falling[] = {3, 1}, swapped[] = {a, a, -a, a}, undefined[] = {1, NAN}, noVectors[] = {a, a, NAN, NAN};
  const std::pair<std::function<int()>, std::string> cases[] = {
      {[&] { return ZEL5_test_intersecmet22(&s.mesh); },
       "metric intersection: in function ZEL5_test_intersecmet22, line [0-9]+"},
      {[&] { return ZEL5_test_intersecmet33(&s.mesh); },
       "metric intersection: in function ZEL5_test_intersecmet33, line [0-9]+"},
      {[&] { return ZEL5_test_simred3d(nullptr, m3, n3, dm3, dm3, basis3); },
       "second matrix coreduction values: in function ZEL5_test_simred3d"},
      {[&] { return ZEL5_test_simred2d(nullptr, m2, n2, dm2, dn2, swapped); },
       "matrix coreduction vectors: in function ZEL5_test_simred2d"},
      {[&] { return ZEL5_test_simred2d(nullptr, m2, n2, dm2, dn2, noVectors); },
       "matrix coreduction vectors: in function ZEL5_test_simred2d"},
      {[&] { return ZEL5_test_eigenvmatsym2d(sym2, falling, swapped); },
       "matrix eigenvalues: in function ZEL5_test_eigenvmatsym2d"},
      {[&] { return ZEL5_test_eigenvmatsym2d(sym2, undefined, symVectors2); },
       "matrix recomposition: in function ZEL5_test_eigenvmatsym2d"},
  };
  for (const auto& [test, message] : cases) {
    const Outcome outcome = outcomeOf(test);
    EXPECT_EQ(outcome.result, 0);
    // The whole of stderr has to match, so a second message after the first failure would break
    // the test.
    EXPECT_THAT(outcome.err, MatchesRegex("  ## Error " + message + ", max error [^\n]+\n"));
  }
}

TEST(SelfTests, AFull2x2MatrixWithADoubleEigenvalueIsNotRebuilt) {
  const double twice[] = {2, 0, 0, 2}, values[] = {2, 2}, identity[] = {1, 0, 0, 1};
  std::array<double, 4> out{};
  // With the flag 0 the matrix is read in full form. The equal eigenvalues make this call fail and
  // leave the output at zero, although the matrix is diagonal.
  EXPECT_FALSE(ZEL5_eigenDecompRecomp(2, 0, twice, out.data()));
  EXPECT_THAT(out, ::testing::Each(0.0));
  const Outcome outcome = outcomeOf([&] { return ZEL5_test_eigenvmatnonsym2d(twice, values, identity, identity); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.err, "");

  // With the flag 1 the same matrix is read as three packed values and is rebuilt. Only three
  // entries are written, so the fourth keeps its initial zero.
  ASSERT_TRUE(ZEL5_eigenDecompRecomp(2, 1, std::array{2.0, 0.0, 2.0}.data(), out.data()));
  EXPECT_THAT(out, near({2, 0, 2, 0}));
}

}  // namespace
}  // namespace zel::test
