// 3x3 matrices, full and symmetric.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "common/algebra/eigenvalues.h"
#include "common/algebra/vec3.h"
#include "common/core/entities.h"

namespace zel {

// By rows. The rows of a basis are its vectors.
struct Mat3 {
  std::array<Vec3, 3> rows;

  constexpr Vec3& operator[](int i) { return rows[i]; }
  constexpr const Vec3& operator[](int i) const { return rows[i]; }
  constexpr bool operator==(const Mat3&) const = default;
};

struct Sym3 {
  double m11, m12, m13, m22, m23, m33;
};

// One value for each vector of a basis.
using Diagonal3 = std::array<double, 3>;

constexpr Mat3 byRows(Vec3 a, Vec3 b, Vec3 c) { return {{a, b, c}}; }
constexpr Mat3 full(const Sym3& m) {
  return byRows({m.m11, m.m12, m.m13}, {m.m12, m.m22, m.m23}, {m.m13, m.m23, m.m33});
}
constexpr Sym3 upperTriangle(const Mat3& a) { return {a[0].x, a[0].y, a[0].z, a[1].y, a[1].z, a[2].z}; }
constexpr Sym3 isotropic3(double value) { return {value, 0.0, 0.0, value, 0.0, value}; }
constexpr Mat3 kIdentity3 = full(isotropic3(1.0));

constexpr Mat3 transposed(const Mat3& a) {
  return byRows({a[0].x, a[1].x, a[2].x}, {a[0].y, a[1].y, a[2].y}, {a[0].z, a[1].z, a[2].z});
}

constexpr Mat3 operator*(double s, const Mat3& a) { return byRows(s * a[0], s * a[1], s * a[2]); }
constexpr Vec3 operator*(const Mat3& a, Vec3 u) { return {dot(a[0], u), dot(a[1], u), dot(a[2], u)}; }
constexpr Mat3 operator*(const Mat3& a, const Mat3& b) {
  const Mat3 columns = transposed(b);
  return byRows(columns * a[0], columns * a[1], columns * a[2]);
}

constexpr Sym3 operator+(const Sym3& a, const Sym3& b) {
  return {a.m11 + b.m11, a.m12 + b.m12, a.m13 + b.m13, a.m22 + b.m22, a.m23 + b.m23, a.m33 + b.m33};
}
constexpr Sym3 operator*(double s, const Sym3& m) { return upperTriangle(s * full(m)); }
constexpr Vec3 operator*(const Sym3& m, Vec3 u) { return full(m) * u; }

constexpr double determinant(const Mat3& a) { return dot(a[0], cross(a[1], a[2])); }
constexpr Mat3 adjugate(const Mat3& a) {
  return transposed(byRows(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1])));
}
constexpr Diagonal3 diagonal(const Mat3& a) { return {a[0].x, a[1].y, a[2].z}; }

inline double largestOffDiagonal(const Mat3& a) {
  return std::max(
      {std::abs(a[0].y), std::abs(a[0].z), std::abs(a[1].x), std::abs(a[1].z), std::abs(a[2].x), std::abs(a[2].y)});
}
inline double largestEntry(const Mat3& a) {
  return std::max({largestOffDiagonal(a), std::abs(a[0].x), std::abs(a[1].y), std::abs(a[2].z)});
}

inline bool isNearlyDiagonal(const Mat3& a) { return largestOffDiagonal(a) < kNegligibleCoupling; }

// The squared length of u in the metric m.
constexpr double quadraticForm(const Sym3& m, Vec3 u) {
  return m.m11 * u.x * u.x + 2.0 * m.m12 * u.x * u.y + 2.0 * m.m13 * u.x * u.z + m.m22 * u.y * u.y +
         2.0 * m.m23 * u.y * u.z + m.m33 * u.z * u.z;
}

// What is left of a without its part along u, when angles are measured in the metric m.
constexpr Vec3 conjugatePart(Vec3 a, Vec3 u, const Sym3& m) { return a - dot(a, m * u) / dot(u, m * u) * u; }

// B M B^T: the metric m, expressed in the basis.
constexpr Sym3 inBasis(const Mat3& basis, const Sym3& m) {
  return upperTriangle(basis * (full(m) * transposed(basis)));
}

// value * u u^T
constexpr Sym3 dyad(double value, Vec3 u) {
  return upperTriangle(byRows(value * u.x * u, value * u.y * u, value * u.z * u));
}

// The sum of the dyads: for orthonormal axes, the metric that has these eigenvalues along them.
constexpr Sym3 alongAxes(const Diagonal3& values, const Mat3& axes) {
  return dyad(values[0], axes[0]) + dyad(values[1], axes[1]) + dyad(values[2], axes[2]);
}

constexpr Mat3 toMat3(const double* a) { return byRows(toVec3(a), toVec3(a + 3), toVec3(a + 6)); }
constexpr Sym3 toSym3(const double* m) { return {m[0], m[1], m[2], m[3], m[4], m[5]}; }
constexpr Diagonal3 toDiagonal3(const double* d) { return {d[0], d[1], d[2]}; }

constexpr void store(const Mat3& a, double* values) {
  for (int i = 0; i < 3; ++i) store(a[i], values + 3 * i);
}
constexpr void store(const Sym3& m, double* values) {
  std::ranges::copy(std::array{m.m11, m.m12, m.m13, m.m22, m.m23, m.m33}, values);
}
constexpr void store(const Diagonal3& d, double* values) { std::ranges::copy(d, values); }

// The C interface's way of handing over a result that may be missing: 1, or 0 with nothing written.
template <class Value>
int storeIfAny(const std::optional<Value>& result, double* values) {
  if (result) store(*result, values);
  return result.has_value();
}

// For a solution of six values a point.
inline Sym3 tensor3At(const ZEL5_Sol& sol, int ip) { return toSym3(valuesAt(sol, ip)); }
inline void setTensor3(ZEL5_Sol& sol, int ip, const Sym3& m) { store(m, valuesAt(sol, ip)); }

// The values behind ZEL5_invmat33, ZEL5_invmatSym33, ZEL5_solveSym33 and ZEL5_rotmatrix.
std::optional<Mat3> inverse(const Mat3& a);
std::optional<Sym3> inverse(const Sym3& m);
std::optional<Vec3> solve(const Sym3& m, Vec3 rightSide);
Mat3 rotationToZ(Vec3 n);

}  // namespace zel
