#include "common/algebra/eigen2d.h"

#include <algorithm>
#include <cmath>

#include "common/core/messages.h"

using namespace zel;

namespace {

double largestMagnitude(Sym2 m) { return std::max({std::fabs(m.m11), std::fabs(m.m12), std::fabs(m.m22)}); }

// The vector is orthogonal to both rows of a - eigenvalue * I, of which one may vanish.
Vec2 eigenvectorOf(const Mat2& a, double eigenvalue) {
  Vec2 v{a.a01, eigenvalue - a.a00};
  if (norm(v) < kEigenTolerance) v = {eigenvalue - a.a11, a.a10};
  return unit(v);
}

// For a matrix that is not diagonal.
Vec2 eigenvectorFromFirstRow(Sym2 m, double eigenvalue) {
  const double shifted = m.m11 - eigenvalue;
  const Vec2 v = std::fabs(shifted) < std::fabs(m.m12) ? Vec2{1, -shifted / m.m12} : Vec2{-m.m12 / shifted, 1};
  return unit(v);
}

}  // namespace

namespace zel {

Eigen2 eigenOf(Sym2 m) {
  constexpr double kQuasiNull = 1e-13;
  const double largest = largestMagnitude(m), scale = largest < kQuasiNull ? 1.0 : largest;
  const Sym2 scaled = (1.0 / scale) * m;
  const auto [a, b, c] = scaled;

  const double gap = std::sqrt((a - c) * (a - c) + 4.0 * b * b);
  const double smaller = 0.5 * (a + c - gap);
  if (gap < kEigenTolerance) return {{smaller * scale, smaller * scale}, kAxes, true};

  const Vec2 first = eigenvectorOf({a, b, b, c}, smaller), second = turnedLeft(first);
  return {{smaller * scale, quadraticForm(scaled, second) * scale}, {first, second}, false};
}

Sym2 fromEigen(Diagonal2 values, const Basis2& vectors) {
  const auto [u, v] = vectors;
  return {values[0] * u.x * u.x + values[1] * v.x * v.x, values[0] * u.x * u.y + values[1] * v.x * v.y,
          values[0] * u.y * u.y + values[1] * v.y * v.y};
}

Spectrum spectrumOf(const Mat2& a) {
  // The quotient of two metrics has real eigenvalues, but rounding, the worse the more they are stretched, can leave
  // its discriminant negative by a small share of the square of the trace.
  constexpr double kDiscriminantRounding = 1e-9;
  const double trace = a.a00 + a.a11, difference = a.a00 - a.a11;
  const double discriminant = difference * difference + 4.0 * a.a01 * a.a10;
  const double gap = std::sqrt(std::fabs(discriminant));
  const bool isReal = discriminant >= -kDiscriminantRounding * trace * trace;
  return {{0.5 * (trace - gap), 0.5 * (trace + gap)}, gap < kEigenTolerance, isReal};
}

Basis2 eigenvectorsOf(const Mat2& a, Diagonal2 values) {
  return {eigenvectorOf(a, values[0]), eigenvectorOf(a, values[1])};
}

bool isNonNegative(const Spectrum& spectrum) {
  const bool isNegative = spectrum.values[0] < 0;
  if (static Once once; isNegative && once.first()) {
    reportWarning("ZEL5_eigenv2d", "at least 1 metric with a negative eigenvalue: %f \n", spectrum.values[0]);
  }
  return !isNegative;
}

}  // namespace zel

double ZEL5_orient2d(const double* a, const double* b, const double* c) {
  return orientation(toVec2(a), toVec2(b), toVec2(c));
}

int ZEL5_eigensym(const double m[3], double lambda[2], double vp[2][2]) {
  const Eigen2 eigen = eigenOf(toSym2(m));
  store(eigen.values, lambda);
  store(eigen.vectors, vp);
  return eigen.isDouble ? 2 : 1;
}

int ZEL5_eigenv2d(int symmetric, const double* m, double lambda[2], double vp[2][2]) {
  if (symmetric) return ZEL5_eigensym(m, lambda, vp);

  const Mat2 a{m[0], m[1], m[2], m[3]};
  const Spectrum spectrum = spectrumOf(a);
  if (!spectrum.isReal) return 0;
  lambda[0] = spectrum.values[0];
  if (!isNonNegative(spectrum)) return 0;
  if (spectrum.isDouble) return 2;
  lambda[1] = spectrum.values[1];
  store(eigenvectorsOf(a, spectrum.values), vp);
  return 1;
}

int ZEL5_eigen2(const double m[3], double lambda[2], double vp[2][2]) {
  constexpr double kNull = 1e-10;
  const double scale = largestMagnitude(toSym2(m));
  const Sym2 scaled = scale < kNull ? Sym2{} : (1.0 / scale) * toSym2(m);
  Diagonal2 values{scaled.m11, scaled.m22};
  Basis2 vectors = kAxes;

  if (std::fabs(scaled.m12) >= kNegligibleCoupling) {
    const double trace = scaled.m11 + scaled.m22, discriminant = trace * trace - 4.0 * determinant(scaled);
    if (discriminant < 0) reportError(__func__, "Delta: %f\n", discriminant);
    const double gap = std::sqrt(std::max(discriminant, 0.0));

    // The root of larger magnitude suffers no cancellation, and the other follows from their product. Even where the
    // eigenvalues neglect the trace the vector must not: the off-diagonal entry may be no larger than it.
    const bool isTraceless = std::fabs(trace) < kEigenTolerance;
    const double root = 0.5 * (isTraceless || trace > 0 ? trace + gap : trace - gap);
    values = isTraceless ? Diagonal2{0.5 * gap, -0.5 * gap} : Diagonal2{root, determinant(scaled) / root};
    vectors[0] = eigenvectorFromFirstRow(scaled, root);
    vectors[1] = turnedLeft(vectors[0]);
  }
  store(Diagonal2{values[0] * scale, values[1] * scale}, lambda);
  store(vectors, vp);
  return 1;
}

void ZEL5_recomposeFromEigen(int n, double* out, const double* lambda, const double* a) {
  for (int j = 0; j < n; ++j) {
    for (int k = j; k < n; ++k) {
      double entry = 0;
      for (int l = 0; l < n; ++l) entry += lambda[l] * a[j * n + l] * a[k * n + l];
      *out++ = entry;
    }
  }
}
