// The self-tests of the eigen solvers, and the tools that sort eigenpairs and rebuild a matrix from them.
#include "common/algebra/self_test.h"
#include "zel2d/common/algebra2d.h"
#include "zel2d/common/algebra3d.h"

using namespace zel;

namespace {

// For a full 2x2 matrix with a double eigenvalue the solver writes no vectors, and there need not be two.
bool solveEigen(int n, bool symmetric, const double* m, double* lambda, double* vp) {
  // The code is the count of equal first roots, so any nonzero value becomes true and a failure
  // becomes false.
  if (n != 2) return ZEL5_eigenv3d(symmetric, m, lambda, vp);
  double rows[2][2];
  const int code = ZEL5_eigenv2d(symmetric, m, lambda, rows);
  if (code == 0 || (code == 2 && !symmetric)) return false;
  flatten(rows, vp);
  return true;
}

// The vectors of a full matrix need not be orthogonal, so their transpose cannot stand in for the
// inverse. When vp has no inverse, out is left as it was.
bool rebuildFull(int n, double* out, const double* lambda, const double* vp) {
  double ivp[9];
  if (!invert(n, vp, ivp)) return false;
  ZEL5_recompNonsym(n, out, lambda, vp, ivp);
  return true;
}

struct EigenTest {
  const char* name;
  int n;
  bool symmetric;
  double matrixTolerance, valueTolerance;
};

// Vectors in space are not compared with the expected ones. Those of a symmetric matrix must be
// orthogonal, and those of a full one are tested through the round trip in passes.
bool hasRightVectors(const EigenTest& test, const double* vpex, const double* vpnum) {
  const Checks checks(test.name);
  if (test.n == 2) return checks.parallel("matrix eigenvectors", 2, vpex, vpnum);
  return !test.symmetric || checks.orthogonal("matrix eigenvectors orthogonality", 3, vpnum);
}

// Expects lambdaex in ascending order with the rows of vpex to match, because the computed pairs
// are sorted that way before the comparison. A symmetric test may pass a null ivpex, which is then
// not read.
bool passes(const EigenTest& test, const double* m, const double* lambdaex, const double* vpex, const double* ivpex) {
  const auto [name, n, symmetric, matrixTolerance, valueTolerance] = test;
  const Checks checks(name);
  const int entries = symmetric ? packedLength(n) : n * n;

  double mnum[9];
  if (symmetric)
    ZEL5_recompSymRows(n, mnum, lambdaex, vpex);
  else
    ZEL5_recompNonsym(n, mnum, lambdaex, vpex, ivpex);
  // Checks the reference data against itself first, so that a later mismatch points to the solver.
  if (!checks.equal("matrix recomposition", entries, m, mnum, matrixTolerance)) return false;

  double lambdanum[3], vpnum[9], work[3];
  int8_t perm[3];
  if (!solveEigen(n, symmetric, m, lambdanum, vpnum)) return false;
  ZEL5_sortEigenPairs(n, lambdanum, vpnum, work, perm);
  return checks.equal("matrix eigenvalues", n, lambdaex, lambdanum, valueTolerance) &&
         hasRightVectors(test, vpex, vpnum) && ZEL5_eigenDecompRecomp(n, symmetric, m, mnum) &&
         checks.equal("matrix eigendecomposition and recomposition", entries, m, mnum, matrixTolerance);
}

}  // namespace

// Row i of vp is a vector, while ZEL5_recomposeFromEigen takes the vectors as columns. The
// transposed copy leaves vp unchanged.
void ZEL5_recompSymRows(int n, double* out, const double* lambda, const double* vp) {
  double columns[9];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) columns[n * j + i] = vp[n * i + j];
  ZEL5_recomposeFromEigen(n, out, lambda, columns);
}

// Computes P^T diag(lambda) P^-T, where the rows of P are the right eigenvectors and ivp is P^-1.
// The rows (1, 0) and (1, 1) with values 1 and 2 give the matrix {1, 1, 0, 2}. The inputs are read
// while out is being written, so out must not overlap them.
void ZEL5_recompNonsym(int n, double* out, const double* lambda, const double* vp, const double* ivp) {
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) {
      double sum = 0.0;
      for (int l = 0; l < n; ++l) sum += lambda[l] * vp[n * l + j] * ivp[n * k + l];
      out[n * j + k] = sum;
    }
  }
}

int ZEL5_eigenRecompSym2d(double out[3], const double lambda[2], const double vp[4]) {
  ZEL5_recompSymRows(2, out, lambda, vp);
  return 1;
}

int ZEL5_eigenRecompSym3d(double out[6], const double lambda[3], const double vp[9]) {
  ZEL5_recompSymRows(3, out, lambda, vp);
  return 1;
}

int ZEL5_eigenRecompNonsym2d(double out[4], const double lambda[2], const double vp[4]) {
  return rebuildFull(2, out, lambda, vp);
}

int ZEL5_eigenRecompNonsym3d(double out[9], const double lambda[3], const double vp[9]) {
  return rebuildFull(3, out, lambda, vp);
}

// Returns 0 without writing out when the solver fails, when a full 2x2 matrix has a double root,
// or when the vectors of a full matrix cannot be inverted.
int ZEL5_eigenDecompRecomp(int n, int symmetric, const double* m, double* out) {
  double lambda[3], vp[9];
  if (!solveEigen(n, symmetric, m, lambda, vp)) return 0;
  if (symmetric) return n == 2 ? ZEL5_eigenRecompSym2d(out, lambda, vp) : ZEL5_eigenRecompSym3d(out, lambda, vp);
  return n == 2 ? ZEL5_eigenRecompNonsym2d(out, lambda, vp) : ZEL5_eigenRecompNonsym3d(out, lambda, vp);
}

// The permutation is taken before lambda moves, then applied to the values and to each component
// of the vectors, which keeps the pairs together. Values {3, 1, 2} give perm {1, 2, 0}, so the old
// row 1 becomes row 0. Both work and perm need n entries.
void ZEL5_sortEigenPairs(int n, double* lambda, double* vp, double* work, int8_t* perm) {
  ZEL5_sortPermutation(n, lambda, perm);
  ZEL5_permuteStrided(n, 0, 1, lambda, work, perm);
  for (int column = 0; column < n; ++column) ZEL5_permuteStrided(n, column, n, vp, work, perm);
}

// Only dm decides the order. dn follows it to stay with its vectors, and may end up unsorted.
void ZEL5_sortTwoEigenPairs(int n, double* dm, double* dn, double* vp, double* work, int8_t* perm) {
  ZEL5_sortEigenPairs(n, dm, vp, work, perm);
  ZEL5_permuteStrided(n, 0, 1, dn, work, perm);
}

int ZEL5_test_eigenvmatsym2d(const double m[3], const double lambda[2], const double vp[4]) {
  return passes({__func__, 2, true, kOver1eMinus14, kOver1eMinus14}, m, lambda, vp, nullptr);
}

int ZEL5_test_eigenvmatsym3d(const double m[6], const double lambda[3], const double vp[9]) {
  return passes({__func__, 3, true, 1e-13, kOver1eMinus14}, m, lambda, vp, nullptr);
}

// ivp must be the inverse of vp. It serves the check of the reference data, while the round trip
// inverts the computed vectors itself.
int ZEL5_test_eigenvmatnonsym2d(const double m[4], const double lambda[2], const double vp[4], const double ivp[4]) {
  return passes({__func__, 2, false, 1e-13, kOver1eMinus14}, m, lambda, vp, ivp);
}

int ZEL5_test_eigenvmatnonsym3d(const double m[9], const double lambda[3], const double vp[9], const double ivp[9]) {
  return passes({__func__, 3, false, 1e-12, 1e-12}, m, lambda, vp, ivp);
}
