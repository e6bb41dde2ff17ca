// What the self-tests share.
#pragma once

#include <array>
#include <cmath>

#include "common/core/messages.h"
#include "zel2d/common/matrices.h"
#include "zel2d/common/self_tests.h"

namespace zel {

// Each is one unit in the last place above its power of ten.
constexpr double kOver1eMinus14 = 10 * 1e-15;
constexpr double kOver1eMinus11 = 1e-10 / 10;

// The comparisons of one test. A failing one prints its line; an error that is not a number fails.
class Checks {
 public:
  explicit Checks(const char* test) : test_(test) {}

  [[nodiscard]] bool small(const char* what, double error, double tolerance, const char* measure = "max error") const {
    if (error <= tolerance) return true;
    printErr("  ## Error %s: in function %s, %s %e\n", what, test_, measure, error);
    return false;
  }

  [[nodiscard]] bool equal(const char* what, int count, const double* expected, const double* computed,
                           double tolerance) const {
    return small(what, ZEL5_maxAbsDiff(count, expected, computed), tolerance);
  }

  // The n rows of two bases, up to their signs.
  [[nodiscard]] bool parallel(const char* what, int n, const double* expected, const double* computed) const;
  [[nodiscard]] bool orthogonal(const char* what, int n, const double* computed) const;

 private:
  const char* test_;
};

constexpr int packedLength(int n) { return n * (n + 1) / 2; }

// A basis that is not orthogonal, and the metric with the values 1, 10 and 100 in it.
inline std::array<double, 9> skewBasis3d() {
  const double a = 1.0 / std::sqrt(2.0);
  return {a, a, 0, 0, a, a, a, 0, a};
}
constexpr std::array<double, 6> kSkewMetric3d{55.5, -54.5, 44.5, 55.5, -45.5, 55.5};

inline bool invert(int n, const double* a, double* out) {
  return n == 2 ? ZEL5_invmat22(a, out) : ZEL5_invmat33(a, out);
}

// The 2-D solvers write their basis as two rows; the tools read it as one list.
inline void flatten(const double rows[2][2], double* list) {
  for (int i = 0; i < 4; ++i) list[i] = rows[i / 2][i % 2];
}

}  // namespace zel
