// Eigen decomposition of 2x2 matrices, on values.
#pragma once

#include <array>

#include "common/algebra/sym2.h"
#include "zel2d/common/algebra2d.h"

namespace zel {

using Diagonal2 = std::array<double, 2>;
using Basis2 = std::array<Vec2, 2>;

constexpr Basis2 kAxes{{{1, 0}, {0, 1}}};

// Below this, a gap between eigenvalues, the length of a vector or the determinant of two unit vectors counts as zero.
constexpr double kEigenTolerance = 1e-6;

constexpr Basis2 toBasis2(const double rows[2][2]) { return {toVec2(rows[0]), toVec2(rows[1])}; }
constexpr void store(const Basis2& basis, double rows[2][2]) {
  store(basis[0], rows[0]);
  store(basis[1], rows[1]);
}
constexpr void store(Diagonal2 diagonal, double* values) {
  values[0] = diagonal[0];
  values[1] = diagonal[1];
}

struct Eigen2 {
  Diagonal2 values;  // rising
  Basis2 vectors;    // orthonormal
  bool isDouble;
};

Eigen2 eigenOf(Sym2 m);

// The matrix with these eigenvalues along orthonormal vectors.
Sym2 fromEigen(Diagonal2 values, const Basis2& vectors);

// A matrix that need not be symmetric.
struct Mat2 {
  double a00, a01, a10, a11;
};

struct Spectrum {
  Diagonal2 values;  // rising
  bool isDouble;
  bool isReal;  // false when the discriminant is negative beyond rounding; the values are then meaningless
};

// A discriminant that rounding has left slightly negative is taken by its magnitude.
Spectrum spectrumOf(const Mat2& a);

// Warns of the first negative eigenvalue in a process.
bool isNonNegative(const Spectrum& spectrum);

// Unit vectors, not orthogonal in general, for two distinct eigenvalues.
Basis2 eigenvectorsOf(const Mat2& a, Diagonal2 values);

}  // namespace zel
