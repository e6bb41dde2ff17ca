/*
 * Finds the eigenvalues and eigenvectors of 3x3 matrices, symmetric or not. The matrix is divided
 * by its largest entry, newton3 solves its characteristic polynomial, and the number of equal
 * roots decides how the vectors are built from the rows of A - value * I. For a symmetric matrix
 * the vectors are then made orthonormal, and at the end the values are multiplied back by the
 * scale. Tiny and nearly diagonal matrices return early with their diagonal and the coordinate
 * axes. A multiplicity of 0 reports failure throughout.
 */
#include "common/algebra/eigen3d.h"

#include <cstdlib>

#include "common/core/messages.h"
#include "zel2d/common/algebra3d.h"
#include "zel2d/common/matrices.h"

using namespace zel;

namespace {

constexpr double kSmallMatrix = 5e-6;
constexpr double kNullMatrix = 1e-13;
// Relative to the largest entry.
constexpr double kNegligible = 1e-13;
// A small matrix gets here only with a diagonal entry that is not positive, and must then be much
// closer to diagonal to skip the solver.
constexpr double kNegligibleWhenSmall = 1e-27;
constexpr double kAcceptedError = 1000.0;

// A - value * I
Mat3 shifted(Mat3 a, double value) {
  a[0].x -= value;
  a[1].y -= value;
  a[2].z -= value;
  return a;
}

// Coefficients from the constant term up, as newton3 expects, with the leading 1 it insists on.
// The diagonal matrix 1, 0.5, 0.25 gives -0.125, 0.875, -1.75, 1.
std::array<double, 4> characteristicPolynomial(const Mat3& a) {
  const auto trace = [](const Mat3& m) { return m[0].x + m[1].y + m[2].z; };
  return {-determinant(a), trace(adjugate(a)), -trace(a), 1.0};
}

// The first of them on a tie.
template <class T, class Measure>
T largestBy(Measure measure, std::initializer_list<T> candidates) {
  return std::max(candidates, [&](const T& a, const T& b) { return measure(a) < measure(b); });
}

struct RowPair {
  Vec3 first, second;

  Vec3 normal() const { return cross(first, second); }
};

// The rows of A - value * I are orthogonal to the eigenvector of a simple value. These two give it most accurately.
RowPair mostIndependentRows(const Mat3& rows) {
  // The cross product of parallel rows vanishes, so the longest one comes from the pair least
  // spoilt by rounding.
  const auto independence = [](const RowPair& pair) { return squaredNorm(pair.normal()); };
  return largestBy<RowPair>(independence, {{rows[1], rows[2]}, {rows[0], rows[1]}, {rows[0], rows[2]}});
}

// The candidates for the vector of a simple value, r0 x r2, r0 x r1 and r1 x r2, which the accuracy check prints.
Mat3 rowProducts(const Mat3& rows) {
  return byRows(cross(rows[0], rows[2]), cross(rows[0], rows[1]), cross(rows[1], rows[2]));
}

Mat3 vectorsOfSimpleValues(const Mat3& a, const Diagonal3& values) {
  const auto vectorOf = [&](double value) { return unit(mostIndependentRows(shifted(a, value)).normal()); };
  return byRows(vectorOf(values[0]), vectorOf(values[1]), vectorOf(values[2]));
}

// For the double value, all the rows of A - value * I are normal to the plane of its eigenvectors.
Mat3 vectorsWithDoubleValue(const Mat3& a, const Diagonal3& values) {
  // newton3 puts a double root in the first two places and the simple one in the third.
  const RowPair pair = mostIndependentRows(shifted(a, values[2]));
  const Vec3 simple = unit(pair.normal());

  const Mat3 rows = shifted(a, values[0]);
  const auto alignment = [&](Vec3 row) { return std::abs(dot(row, simple)); };
  // In exact arithmetic these rows are multiples of one vector and some may be zero, so the row
  // with the largest part along the simple vector gives the normal.
  const Vec3 planeNormal = unit(largestBy(alignment, {rows[2], rows[1], rows[0]}));
  // Both vectors lie in the plane of the double value but need not be orthogonal to each other;
  // for a symmetric matrix conjugateVectors sees to that.
  return byRows(unit(cross(unit(pair.first), planeNormal)), unit(cross(planeNormal, unit(pair.second))), simple);
}

void dumpMatrix(const char* routine, const char* title, const Sym3& m) {
  printErr("\n  ## Error: %s:%s :\n", routine, title);
  for (const Vec3 row : full(m).rows)
    printErr("\n  ## Error: %s:%13.6f  %13.6f  %13.6f\n", routine, row.x, row.y, row.z);
}

void dumpEigenPairs(const char* routine, const Sym3& m, const Eigen3& eigen, const Mat3& workingRows) {
  const auto& [values, v, code] = eigen;
  printErr("\n  ## Error: %s:lambda : %f %f %f\n", routine, values[0], values[1], values[2]);
  printErr("\n  ## Error: %s: ordre %d\n", routine, code);
  printErr("\n  ## Error: %s:\nOrtho:\n", routine);
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      printErr("\n  ## Error: %s:v%d.v%d = %.14f\n", routine, i + 1, j + 1, dot(v[i], v[j]));

  printErr("\n  ## Error: %s:Consistency\n", routine);
  for (int i = 0; i < 3; ++i) {
    const Vec3 residual = m * v[i] - values[i] * v[i];
    reportError(routine, "Av %d - lambda %d *v %d = %f %f %f\n", i, i, i, residual.x, residual.y, residual.z);
    for (int j = 0; j < 3; ++j) {
      const Vec3 w = workingRows[j];
      printErr("\n  ## Error: %s:w%d %f %f %f\n", routine, j + 1, w.x, w.y, w.z);
    }
  }
}

// Rebuilds the matrix from its eigenpairs and compares the entries, so the values must already be
// scaled back to the size of m. The working rows serve only the printout.
bool isAccurate(const Sym3& m, const Eigen3& eigen, const Mat3& workingRows, double scale) {
  double given[6], rebuilt[6];
  store(m, given);
  store(fromEigen(eigen), rebuilt);
  const double error = ZEL5_maxAbsDiff(6, given, rebuilt);
  if (error <= kAcceptedError * scale) return true;

  constexpr const char* kRoutine = "ZEL5_check_accuracy";
  printErr("\n  ## Error: %s:\nProbleme eigenv3: err= %f\n", kRoutine, error * scale);
  dumpMatrix(kRoutine, "mat depart", m);
  dumpMatrix(kRoutine, "mat finale", fromEigen(eigen));
  dumpEigenPairs(kRoutine, m, eigen, workingRows);
  return false;
}

Eigen3 decomposeMatrix(const Mat3& matrix, bool symmetric) {
  Eigen3 eigen{diagonal(matrix), kIdentity3, 1};
  const double scale = largestEntry(matrix);
  const bool small = scale < kSmallMatrix;
  // Off-diagonal entries are ignored here. This test precedes the one for a null matrix, so a tiny
  // positive diagonal succeeds with code 1 while a zero matrix gets 0.
  if (small && std::ranges::all_of(eigen.values, [](double value) { return value > 0.0; })) return eigen;
  if (scale < kNullMatrix) return {eigen.values, kIdentity3, 0};

  const Mat3 a = (1.0 / scale) * matrix;
  // The values are still the unscaled diagonal, so they need no scaling back.
  if (largestOffDiagonal(a) < (small ? kNegligibleWhenSmall : kNegligible)) return eigen;

  eigen.multiplicity = newton3(characteristicPolynomial(a).data(), eigen.values.data());
  // newton3 writes no roots when it fails, so the result then holds the diagonal and the axes.
  if (eigen.failed()) return eigen;
  if (eigen.multiplicity == 1) eigen.vectors = vectorsOfSimpleValues(a, eigen.values);
  if (eigen.multiplicity == 2) eigen.vectors = vectorsWithDoubleValue(a, eigen.values);
  if (symmetric) eigen.vectors = conjugateVectors(eigen, isotropic3(1.0));

  // This must come before the values are scaled back, because the matrix a is still the scaled
  // one.
  const Mat3 lastProducts = eigen.multiplicity == 3 ? Mat3{} : rowProducts(shifted(a, eigen.values[2]));
  for (double& value : eigen.values) value *= scale;
  if (symmetric && std::getenv("ZEL_EIGENV_DDEBUG") && !isAccurate(upperTriangle(matrix), eigen, lastProducts, scale))
    eigen.multiplicity = 0;
  return eigen;
}

}  // namespace

namespace zel {

Eigen3 eigenOf(const Mat3& a) { return decomposeMatrix(a, false); }
Eigen3 eigenOf(const Sym3& m) { return decomposeMatrix(full(m), true); }

Mat3 conjugateVectors(const Eigen3& eigen, const Sym3& m) {
  auto [values, vectors, multiplicity] = eigen;
  // Simple roots come as the middle one, the largest and the smallest.
  const int best = multiplicity == 1 && values[1] - values[0] > values[0] - values[2] ? 1 : 2;
  // For the simple values 3, 10 and 1, the gap of 7 exceeds that of 2, so best is 1, next is 2 and
  // last is 0. For a double value the order is 2, 0, 1.
  const int next = multiplicity == 1 ? 3 - best : 0;
  const int last = 3 - best - next;

  vectors[next] = unit(conjugatePart(vectors[next], vectors[best], m));
  // Orthogonal to both products, this vector is conjugate to the other two with respect to m. The
  // next line keeps it on the side of the vector it replaces.
  const Vec3 third = unit(cross(m * vectors[best], m * vectors[next]));
  vectors[last] = dot(third, vectors[last]) < 0.0 ? -third : third;
  return vectors;
}

}  // namespace zel

// Writes lambda and the rows of vp even when it returns 0, so the caller must test the result
// before using them.
int ZEL5_eigenv3d(int symmetric, const double* m, double lambda[3], double vp[9]) {
  const Eigen3 eigen = symmetric ? eigenOf(toSym3(m)) : eigenOf(toMat3(m));
  store(eigen.values, lambda);
  store(eigen.vectors, vp);
  return eigen.multiplicity;
}

int ZEL5_check_accuracy(const double* m, const double lambda[3], const double vp[9], const double w1[3],
                        const double w2[3], const double w3[3], double scale, int code, int symmetric) {
  return !symmetric || isAccurate(toSym3(m), {toDiagonal3(lambda), toMat3(vp), code},
                                  byRows(toVec3(w1), toVec3(w2), toVec3(w3)), scale);
}
