// Two metrics of the plane in a basis that makes both diagonal, on values.
#pragma once

#include <algorithm>

#include "common/algebra/eigen2d.h"

namespace zel {

// Which of two metrics changed, or are to be rebuilt.
constexpr int kFirstChanged = 1, kSecondChanged = 2;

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

}  // namespace zel
