// The self-tests of the vector and matrix tools.
#include "common/algebra/mat3.h"
#include "common/algebra/self_test.h"
#include "zel2d/common/vectors.h"

using namespace zel;

namespace {

// Leaves no room for rounding in values near 1, so these tests use inputs whose results come out
// exactly.
constexpr double kExact = 1e-30;

}  // namespace

// The determinant is 2, so the inverse consists of halves and integers, which doubles hold
// exactly.
int ZEL5_test_invmat22() {
  const double a[] = {4, 2, 1, 1}, iAex[] = {0.5, -1, -0.5, 2};
  double iAnum[4];
  return ZEL5_invmat22(a, iAnum) && Checks(__func__).equal("matrix inversion", 4, iAex, iAnum, kExact);
}

// The determinant is 1, which makes the inverse integral. The large off-diagonal entries send the
// matrix through the cofactors, not the diagonal shortcut.
int ZEL5_test_invmat33() {
  const double a[] = {7, 2, 1, 0, 3, -1, -3, 4, -2}, iAex[] = {-2, 8, -5, 3, -11, 7, 9, -34, 21};
  double iAnum[9];
  return ZEL5_invmat33(a, iAnum) && Checks(__func__).equal("matrix inversion", 9, iAex, iAnum, kExact);
}

int ZEL5_test_transpose3d() {
  const double outex[] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  double outnum[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ZEL5_transpose3d(outnum);
  return Checks(__func__).equal("matrix transposition", 9, outex, outnum, kExact);
}

// Each of the four products is 1, even 3 * (1.0 / 3.0) after rounding, so the sum is exactly 4.
int ZEL5_test_dotprod() {
  const double a[] = {1, 2, 3, 4}, b[] = {1, 0.5, 1.0 / 3.0, 0.25};
  double prodnum;
  ZEL5_dotprod(4, a, b, &prodnum);
  return Checks(__func__).small("scalar product", std::abs(4.0 - prodnum), kExact, "error");
}

int ZEL5_test_crossprod3d() {
  const double a = 1.0 / std::sqrt(2.0);
  const double u[] = {1, 0, 0}, v[] = {a, a, 0}, outex[] = {0, 0, a};
  double outnum[3];
  ZEL5_crossprod3d(u, v, outnum);
  return Checks(__func__).equal("3D cross product", 3, outex, outnum, kExact);
}

// A product of symmetric matrices need not be symmetric, so both orders are tested, and nmex is
// the transpose of mnex. The first entry is 1 * 2 + 2 * 3 + 3 * 4 = 20.
int ZEL5_test_mn() {
  const double m[] = {1, 2, 3, 4, 5, 6}, n[] = {2, 3, 4, 5, 6, 7};
  const double mnex[] = {20, 31, 37, 36, 56, 67, 45, 70, 84}, nmex[] = {20, 36, 45, 31, 56, 70, 37, 67, 84};
  const Checks checks(__func__);
  double prodnum[9];
  ZEL5_mn(m, n, prodnum);
  if (!checks.equal("3x3 symmetric matrix product m*n", 9, mnex, prodnum, kExact)) return 0;
  ZEL5_mn(n, m, prodnum);
  return checks.equal("3x3 symmetric matrix product n*m", 9, nmex, prodnum, kExact);
}

// The vector (1, 1000, 10) has squared length 1000101. Once scaled it lies far from the z axis, so
// the general formula is tested and not the shortcut near the axis.
int ZEL5_test_rotmatrix() {
  const double length = std::sqrt(1000101.0);
  const double n[] = {1 / length, 1000 / length, 10 / length}, ezex[] = {0, 0, 1}, idex[] = {1, 0, 0, 1, 0, 1};
  double r[9], eznum[3], idnum[6];
  // Carrying the identity metric through r gives r r^T, which is the identity again exactly when
  // the rows of r are orthonormal.
  if (!ZEL5_rotmatrix(n, r) || !ZEL5_rmtr(r, idex, idnum)) return 0;
  store(toMat3(r) * toVec3(n), eznum);

  const Checks checks(__func__);
  return checks.equal("vector rotation", 3, ezex, eznum, kOver1eMinus14) &&
         checks.equal("rotation matrix orthonormality", 6, idex, idnum, 1e-15);
}

// The metric must become diagonal in this basis, with 1, 10 and 100 at the packed positions 0, 3
// and 5.
int ZEL5_test_rmtr() {
  const double outex[] = {1, 0, 0, 10, 0, 100};
  double outnum[6];
  return ZEL5_rmtr(skewBasis3d().data(), kSkewMetric3d.data(), outnum) &&
         Checks(__func__).equal("linear transformation of symmetric matrix", 6, outex, outnum, kOver1eMinus14);
}
