// Building and comparing the metrics of the plane.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "common/core/entities.h"

namespace zel::test {

using Tensor = std::array<double, 3>;

// The metric with the size along the direction at that angle to the x axis, and the other size across it.
inline Tensor metricOfSizes(double along, double across, double angle = 0) {
  const double c = std::cos(angle), s = std::sin(angle), a = 1 / (along * along), b = 1 / (across * across);
  return {a * c * c + b * s * s, (a - b) * c * s, a * s * s + b * c * c};
}

inline Tensor tensorOf(const ZEL5_Sol* sol, int ip) {
  const double* m = valuesAt(*sol, ip);
  return {m[0], m[1], m[2]};
}

// Matches a tensor, with a tolerance relative to the expected one's diagonal.
inline auto isCloseTo(Tensor expected, double tolerance = 1e-12) {
  const double scale = std::fabs(expected[0]) + std::fabs(expected[2]);
  return ::testing::Pointwise(::testing::DoubleNear(tolerance * scale), expected);
}

}  // namespace zel::test
