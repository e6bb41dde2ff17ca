// The roots of the characteristic polynomial of a 3x3 matrix whose largest entry is 1.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/core/messages.h"
#include "zel2d/common/algebra3d.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "newton3";
constexpr double kAcceptedResidual = 1e-10;
constexpr int kMaxSteps = 50;
constexpr int kMaxPasses = 5;

using Roots = std::array<double, 3>;

// x^3 + b x^2 + c x + d
struct Cubic {
  double b, c, d;

  double operator()(double x) const { return d + x * (c + x * (b + x)); }
  double slope(double x) const { return c + x * (2.0 * b + 3.0 * x); }
  double inflection() const { return -b / 3.0; }
  bool vanishesAt(double x) const { return std::abs((*this)(x)) <= kAcceptedResidual; }
};

// Newton's method from the inflection point. Metrics have positive eigenvalues, so only a positive root ends it early.
class RootSearch {
 public:
  explicit RootSearch(const Cubic& p) : p_(p), x_(p.inflection()), residual_(p(x_)), slope_(p.slope(x_)) {}

  // A later call resumes at the iterate before the root that this one found, so that it refines that root.
  double nextRoot() {
    for (int step = 0; step < kMaxSteps; ++step) {
      const double next = x_ - residual_ / slope_;
      residual_ = p_(next);
      if (next > 0.0 && std::abs(residual_) < residualTolerance_) return next;
      slope_ = p_.slope(next);
      if (next > 0.0 && std::abs((next - x_) / next) < stepTolerance_) return next;
      x_ = next;
    }
    return x_;
  }

  // The residual and the slope are those of the iterate: resuming with the root's residual would step back to the
  // iterate, which is further from the root.
  void tighten() {
    residualTolerance_ /= 10.0;
    stepTolerance_ /= 10.0;
    residual_ = p_(x_);
    slope_ = p_.slope(x_);
  }

 private:
  Cubic p_;
  double x_, residual_, slope_;
  double residualTolerance_ = 1e-13;
  double stepTolerance_ = 1e-10;
};

// A root just below zero may be a small positive one that rounding has moved.
bool hasDoubtfulSign(double root) { return root <= 0.0 && root >= -1e-5; }

// Completes the roots from the quadratic that is left once the first is divided out.
bool deflate(const Cubic& p, double root, Roots& roots) {
  if (!p.vanishesAt(root)) {
    reportError(kRoutine, "ERR 9102, newton3, no root found (fx %E).\n", p(root));
    return false;
  }
  const double b = p.b + root;
  const double c = p.c + root * b;
  const double discriminant = b * b - 4.0 * c;
  if (discriminant <= 0.0) {
    reportError(kRoutine, "ERR 9103, newton3, det = 0.\n");
    return false;
  }
  roots = {root, 0.5 * (-b + std::sqrt(discriminant)), 0.5 * (-b - std::sqrt(discriminant))};
  return true;
}

int findSimpleRoots(const Cubic& p, Roots& roots) {
  RootSearch search(p);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (!deflate(p, search.nextRoot(), roots)) return 0;
    if (std::ranges::none_of(roots, hasDoubtfulSign)) break;
    search.tighten();
  }
  return 1;
}

// A multiple root is a root of the derivative too. The tests are more lenient when all the roots are positive.
int findRoots(const Cubic& p, Roots& roots) {
  const double scale = 4.0 * p.b * p.b;
  const double discriminant = scale - 12.0 * p.c;
  const double tolerance = 1e-10 * scale;

  if (!(discriminant > tolerance)) {
    const double x = p.inflection();
    if (!(std::abs(discriminant) < (x > 0.0 ? tolerance : 1e-20 * scale))) return 0;
    roots = {x, x, x};
    return p.vanishesAt(x) ? 3 : 0;
  }

  for (const double offset : {std::sqrt(discriminant), -std::sqrt(discriminant)}) {
    const double x = (-2.0 * p.b + offset) / 6.0;
    const double other = -p.b - 2.0 * x;
    if (std::abs(p(x)) < (x > 0.0 && other > 0.0 ? 1e-13 : 1e-27)) {
      roots = {x, x, other};
      return p.vanishesAt(other) ? 2 : 0;
    }
  }
  return findSimpleRoots(p, roots);
}

}  // namespace

int newton3(const double p[4], double roots[3]) {
  if (p[3] != 1.0) {
    if (static Once once; once.first())
      reportWarning(kRoutine, "bad use of newton3 function, polynomial must be of type P(x) = x^3+bx^2+cx+d.\n");
    return 0;
  }
  Roots found{};
  const int code = findRoots({p[2], p[1], p[0]}, found);
  if (code != 0) std::ranges::copy(found, roots);
  return code;
}
