// The eigen decomposition of 3x3 matrices.
#pragma once

#include "common/algebra/mat3.h"

namespace zel {

struct Eigen3 {
  Diagonal3 values;
  Mat3 vectors;
  // The result of ZEL5_eigenv3d: how many of the first values are one root, or 0 after a failure.
  int multiplicity;

  bool failed() const { return multiplicity == 0; }
};

[[nodiscard]] Eigen3 eigenOf(const Mat3& a);
[[nodiscard]] Eigen3 eigenOf(const Sym3& m);

// Close eigenvalues leave their vectors ill-determined, and far from conjugate for the metric m when they should be.
// This restores that, trusting most the vector of the most isolated value. It needs the roots in the order of newton3.
Mat3 conjugateVectors(const Eigen3& eigen, const Sym3& m);

// For the decomposition of a symmetric matrix.
constexpr Sym3 fromEigen(const Eigen3& eigen) { return alongAxes(eigen.values, eigen.vectors); }

// Clamps the values in turn, and gives up at the first that is not positive.
[[nodiscard]] inline bool clampIfPositive(Diagonal3& values, EigenvalueBounds bounds) {
  for (double& value : values) {
    if (value <= 0.0) return false;
    value = bounds.clamp(value);
  }
  return true;
}

}  // namespace zel
