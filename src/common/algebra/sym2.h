// Symmetric tensors of the plane.
#pragma once

#include "common/algebra/eigenvalues.h"
#include "common/algebra/vec2.h"
#include "common/core/entities.h"

namespace zel {

// The off-diagonal value is stored once. The member order is that of the packed arrays which
// toSym2 and store exchange with the rest of the code.
struct Sym2 {
  double m11, m12, m22;
};

constexpr Sym2 operator+(Sym2 a, Sym2 b) { return {a.m11 + b.m11, a.m12 + b.m12, a.m22 + b.m22}; }
constexpr Sym2 operator*(double s, Sym2 m) { return {s * m.m11, s * m.m12, s * m.m22}; }
constexpr Sym2 operator/(Sym2 m, double s) { return {m.m11 / s, m.m12 / s, m.m22 / s}; }
// m12 serves in both rows, as it also stands for the entry below the diagonal.
constexpr Vec2 operator*(Sym2 m, Vec2 u) { return {m.m11 * u.x + m.m12 * u.y, m.m12 * u.x + m.m22 * u.y}; }

constexpr double determinant(Sym2 m) { return m.m11 * m.m22 - m.m12 * m.m12; }

constexpr Sym2 isotropicMetric(double h) { return {eigenvalueOfSize(h), 0, eigenvalueOfSize(h)}; }

// The squared length of u in the metric m.
constexpr double quadraticForm(Sym2 m, Vec2 u) {
  // The factor 2 counts both off-diagonal entries: (508, -504, 502) with u = (1, 1) gives 508 -
  // 1008 + 502 = 2.
  return m.m11 * u.x * u.x + 2.0 * m.m12 * u.x * u.y + m.m22 * u.y * u.y;
}

constexpr Sym2 toSym2(const double* values) { return {values[0], values[1], values[2]}; }
constexpr void store(Sym2 m, double* values) {
  values[0] = m.m11;
  values[1] = m.m12;
  values[2] = m.m22;
}

// For a solution of three values a point.
inline Sym2 tensorAt(const ZEL5_Sol& sol, int ip) { return toSym2(valuesAt(sol, ip)); }
// Overwrites the point's three values in the solution itself.
inline void setTensor(ZEL5_Sol& sol, int ip, Sym2 m) { store(m, valuesAt(sol, ip)); }

}  // namespace zel
