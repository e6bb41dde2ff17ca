// The cubic Bezier patch of a triangle, over the barycentric weights (w0, w1, w2).
#pragma once

#include "common/algebra/vec3.h"

namespace zel {

class Patch {
 public:
  explicit Patch(const double (*controls)[3]) : controls_(controls) {}

  // The control point of the product wi wj wk: (i, i, i) is vertex i, (i, i, j) comes next on the way to vertex j, and
  // (0, 1, 2) is the centre. The order of the three does not matter.
  Vec3 operator()(int i, int j, int k) const {
    constexpr int kIndex[4][4] = {{0, 6, 5, 2}, {7, 9, 4}, {8, 3}, {1}};  // by the powers of w1 and w2
    const auto powerOf = [=](int weight) { return (i == weight) + (j == weight) + (k == weight); };
    return toVec3(controls_[kIndex[powerOf(1)][powerOf(2)]]);
  }

  // Derivatives at a corner along the parameters p and q, each 1 or 2, with w0 = 1 - w1 - w2.
  Vec3 derivative(int corner, int p) const { return 3.0 * ((*this)(corner, corner, p) - (*this)(corner, corner, 0)); }
  Vec3 secondDerivative(int corner, int p, int q) const {
    const Patch& b = *this;
    return 6.0 * (b(corner, p, q) - b(corner, p, 0) - b(corner, 0, q) + b(corner, 0, 0));
  }

 private:
  const double (*controls_)[3];
};

}  // namespace zel
