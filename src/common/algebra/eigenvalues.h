// Sizes as eigenvalues, and what else the metrics of the plane and of space have in common.
#pragma once

#include <algorithm>
#include <cmath>

#include "zel2d/types.h"

namespace zel {

// A metric asks for the size h along an eigenvector by the eigenvalue 1 / h^2.
constexpr double eigenvalueOfSize(double h) { return 1.0 / (h * h); }
inline double sizeOfEigenvalue(double eigenvalue) { return 1.0 / std::sqrt(eigenvalue); }

// The eigenvalues that the mesh's size bounds allow.
struct EigenvalueBounds {
  EigenvalueBounds(double smallest, double largest) : lower(smallest), upper(largest) {}
  explicit EigenvalueBounds(const ZEL5_Params& params)
      : lower(eigenvalueOfSize(params.hmax)), upper(eigenvalueOfSize(params.hmin)) {}

  // Should the bounds cross, lower wins in the first and upper in the second.
  double clamp(double value) const { return std::max(lower, std::min(upper, value)); }
  double finerOf(double a, double b) const { return std::min(upper, std::max({lower, a, b})); }

  double lower, upper;
};

// Off-diagonal entries below this count as zero, whatever the scale of the matrix.
constexpr double kNegligibleCoupling = 1e-6;

// A simultaneous reduction succeeds only when all its values are clearly positive.
constexpr bool isPositiveValue(double reduced) { return reduced >= 1e-15; }

// Which of two metrics changed, or are to be rebuilt.
constexpr int kFirstChanged = 1, kSecondChanged = 2;

}  // namespace zel
