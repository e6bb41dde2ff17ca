/*
 * Inverts, solves, rotates and multiplies small matrices, and sorts and compares short arrays. The
 * C functions for 3x3 matrices load flat arrays into values, compute on those and store the result
 * last, which is why ZEL5_transpose3d can work in place. Inversion and solving return 0 for a
 * matrix they take as singular, and then leave the output untouched. The sorting tools work as a
 * pair: ZEL5_sortPermutation finds an order and ZEL5_permuteStrided applies it to as many arrays
 * as needed.
 */
#include "zel2d/common/matrices.h"

#include <utility>

#include "common/algebra/mat3.h"

using namespace zel;

namespace {

// An absolute bound on the determinant: 1e-4 times the identity has determinant 1e-8 and counts as
// singular.
constexpr double kSingular2x2 = 1e-6;
// Compared with x^2 + y^2, so it stands for a distance of 1e-3 from the axis.
constexpr double kOnAxis = 1e-6;

// Treats the off-diagonal entries as zero. A zero on the diagonal gives an infinite reciprocal,
// which is how a singular matrix is noticed.
std::optional<Mat3> diagonalInverse(const Mat3& a) {
  const Vec3 d{1.0 / a[0].x, 1.0 / a[1].y, 1.0 / a[2].z};
  if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) return std::nullopt;
  return byRows({d.x, 0.0, 0.0}, {0.0, d.y, 0.0}, {0.0, 0.0, d.z});
}

std::optional<Mat3> cofactorInverse(const Mat3& a, double det, double smallestDet) {
  if (std::abs(det) < smallestDet) return std::nullopt;
  return (1.0 / det) * adjugate(a);
}

}  // namespace

namespace zel {

std::optional<Mat3> inverse(const Mat3& a) {
  // Transposing expands the determinant along the columns of a, which changes its rounding but not
  // its value.
  return isNearlyDiagonal(a) ? diagonalInverse(a) : cofactorInverse(a, determinant(transposed(a)), kTiny);
}

std::optional<Sym3> inverse(const Sym3& m) {
  const Mat3 a = full(m);
  const auto result = isNearlyDiagonal(a) ? diagonalInverse(a) : cofactorInverse(a, determinant(a), kVanishing);
  if (!result) return std::nullopt;
  return upperTriangle(*result);
}

std::optional<Vec3> solve(const Sym3& m, Vec3 rightSide) {
  const double smallest = std::min({std::abs(m.m11), std::abs(m.m22), std::abs(m.m33)});
  // Brings the smallest diagonal entry to size 1, unless it is too small to divide by.
  const double scale = smallest >= kTiny ? 1.0 / smallest : 1.0;
  const Mat3 scaled = scale * full(m);
  const double det = determinant(scaled);
  if (std::abs(det) < kTiny) return std::nullopt;
  return (1.0 / det) * scale * (adjugate(scaled) * rightSide);
}

// The rotation about the axis (y, -x, 0), by the angle between n and the z axis.
Mat3 rotationToZ(Vec3 n) {
  const auto [x, y, z] = n;
  const double e = x * x + y * y;
  // The formulas below divide by e. Near the axis the answer is the identity, or a half turn about
  // y when z is not positive.
  if (e < kOnAxis) return z > 0.0 ? kIdentity3 : byRows({-1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, -1.0});

  // Takes n as a unit vector, whose z is the cosine of the angle. The minimum keeps the root real
  // when rounding lifts z^2 above 1.
  const double sine = std::sqrt(1.0 - std::min(1.0, z * z));
  const double r = std::sqrt(e);
  const double mixed = x * y * (z - 1.0) / e;
  return byRows({(x * x * z + y * y) / e, mixed, -x * sine / r},  //
                {mixed, (y * y * z + x * x) / e, -y * sine / r},  //
                {x * sine / r, y * sine / r, z});
}

}  // namespace zel

void ZEL5_transpose3d(double a[9]) { store(transposed(toMat3(a)), a); }

void ZEL5_mn(const double m[6], const double n[6], double out[9]) { store(full(toSym3(m)) * full(toSym3(n)), out); }

int ZEL5_rmtr(const double r[9], const double m[6], double out[6]) {
  store(inBasis(toMat3(r), toSym3(m)), out);
  return 1;
}

int ZEL5_rotmatrix(const double n[3], double r[9]) {
  store(rotationToZ(toVec3(n)), r);
  return 1;
}

int ZEL5_invmat22(const double a[4], double out[4]) {
  const double det = a[0] * a[3] - a[1] * a[2];
  if (std::abs(det) < kSingular2x2) return 0;
  const double scale = 1.0 / det;
  std::ranges::copy(std::array{a[3] * scale, -a[1] * scale, -a[2] * scale, a[0] * scale}, out);
  return 1;
}

// Has no shortcut for diagonal matrices, so it refuses one with a tiny determinant that
// ZEL5_invmat33 may still invert.
int ZEL5_invmat33Plain(const double a[9], double out[9]) {
  const Mat3 matrix = toMat3(a);
  return storeIfAny(cofactorInverse(matrix, determinant(matrix), kTiny), out);
}

int ZEL5_invmat33(const double a[9], double out[9]) { return storeIfAny(inverse(toMat3(a)), out); }

int ZEL5_invmatSym33(const double m[6], double out[6]) { return storeIfAny(inverse(toSym3(m)), out); }

int ZEL5_solveSym33(const double a[6], const double b[3], double x[3]) {
  return storeIfAny(solve(toSym3(a), toVec3(b)), x);
}

// perm[i] becomes the index of the i-th smallest value, and values stays as it is. Equal values
// may change places: {2, 2, 1} gives {2, 1, 0}. An int8_t index limits n to 128.
void ZEL5_sortPermutation(int n, const double* values, int8_t* perm) {
  for (int i = 0; i < n; ++i) perm[i] = static_cast<int8_t>(i);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (values[perm[i]] > values[perm[j]]) std::swap(perm[i], perm[j]);
}

void ZEL5_permuteStrided(int n, int start, int stride, double* a, double* work, const int8_t* perm) {
  // The copy is needed because the second loop overwrites entries that it still has to read.
  for (int i = 0; i < n; ++i) work[i] = a[start + i * stride];
  for (int i = 0; i < n; ++i) a[start + i * stride] = work[perm[i]];
}

double ZEL5_maxAbsDiff(int n, const double* a, const double* b) {
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    const double difference = std::abs(a[i] - b[i]);
    // std::max would drop a NaN here and make the arrays look equal, so it is returned at once.
    if (std::isnan(difference)) return difference;
    largest = std::max(largest, difference);
  }
  return largest;
}
