/*
 * Measures edges by Simpson's rule from the sizes or metrics at their ends, and reports negative
 * squared lengths once for each end.
 */
#include "2d/topology/quality.h"

#include <algorithm>

#include "common/core/messages.h"
#include "zel2d/geometry.h"

using namespace zel;

void zel::reportNegativeLength(double squaredAtA, double squaredAtB) {
  constexpr const char* kRoutine = "ZEL2D_lencurv_ani";
  static Once onceAtA, onceAtB;
  if (squaredAtA < 0.0) {
    if (onceAtA.first()) reportError(kRoutine, "at least 1 negative edge length (l1: %e).\n", squaredAtA);
  } else if (onceAtB.first()) {
    reportError(kRoutine, "at least 1 negative edge length (l2: %e)\n", squaredAtB);
  }
}

double ZEL2D_lenSimpson_iso(const double a[2], const double b[2], double ha, double hb) {
  constexpr double kSameSize = 1e-10;
  const double length = norm(toVec2(b) - toVec2(a));
  if (std::fabs((hb - ha) / ha) < kSameSize) return length / ha;
  // The middle size is (ha + hb) / 2, so its weight of 4 gives 8 / (ha + hb). For length 1, ha 1
  // and hb 2 the result is 0.694, where the exact integral is 0.693.
  return length * (1.0 / ha + 1.0 / hb + 8.0 / (ha + hb)) / 6.0;
}

double ZEL2D_lenSimpson_ani(const double a[2], const double b[2], const double ma[3], const double mb[3]) {
  const Vec2 edge = toVec2(b) - toVec2(a);
  const double atA = std::max(quadraticForm(toSym2(ma), edge), 0.0);
  const double atB = std::max(quadraticForm(toSym2(mb), edge), 0.0);
  return (std::sqrt(atA) + std::sqrt(atB) + 4.0 * std::sqrt(0.5 * (atA + atB))) / 6.0;
}
