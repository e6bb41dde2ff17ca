// Two metrics m and n are both diagonal in the basis of the eigenvectors of m^-1 n.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/algebra/eigen2d.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

// Bounds the determinant whatever the scale: sizes of 10000 both ways give eigenvalues of 1e-8 and
// a determinant of 1e-16, which counts as null.
constexpr double kNullDeterminant = 1e-12;

// dm and dn hold the values of m and n along the rows of basis. isOrthonormal tells combine
// whether it can sum dyads directly or must invert the basis first.
struct Reduction {
  Diagonal2 dm, dn;
  Basis2 basis;
  bool isOrthonormal;
};

bool isNull(Sym2 m) { return std::fabs(determinant(m)) < kNullDeterminant; }

// The caller must have ruled out a null m. The product is a full matrix whose eigenvalues are the
// ratios of n to m along the common directions: diag(1, 4) and diag(4, 1) give 4 and 0.25.
Mat2 inverseTimes(Sym2 m, Sym2 n) {
  const double inverse = 1.0 / determinant(m);
  return {inverse * (m.m22 * n.m11 - m.m12 * n.m12), inverse * (m.m22 * n.m12 - m.m12 * n.m22),
          inverse * (m.m11 * n.m12 - m.m12 * n.m11), inverse * (m.m11 * n.m22 - m.m12 * n.m12)};
}

// For n = ratio * m, where every basis that suits m will do.
Reduction reduceProportional(Sym2 m, double ratio, bool takeAsDiagonal) {
  // Taken as diagonal, m needs no solver: its coupling is dropped and the axes serve as the basis.
  const Eigen2 eigen = takeAsDiagonal ? Eigen2{{m.m11, m.m22}, kAxes, false} : eigenOf(m);
  return {eigen.values, {ratio * eigen.values[0], ratio * eigen.values[1]}, eigen.vectors, true};
}

Reduction reduceIn(const Basis2& basis, Sym2 m, Sym2 n) {
  const auto [u, v] = basis;
  return {{quadraticForm(m, u), quadraticForm(m, v)}, {quadraticForm(n, u), quadraticForm(n, v)}, basis, false};
}

// The two warnings of a routine share one flag.
struct Warnings {
  const char* routine;
  const char* nullMetric;
  Once once;
};

// Tests m before dividing by its determinant. Only m is tested for being null, since n is never
// inverted.
std::optional<Reduction> reduce(Sym2 m, Sym2 n, Warnings& warnings) {
  if (isNull(m)) {
    if (warnings.once.first()) reportWarning(warnings.routine, "%s : %E \n", warnings.nullMetric, determinant(m));
    return std::nullopt;
  }
  const Mat2 quotient = inverseTimes(m, n);
  const Spectrum spectrum = spectrumOf(quotient);
  if (!isNonNegative(spectrum)) {
    if (warnings.once.first()) reportWarning(warnings.routine, "at least 1 failing simultaneous reduction.\n");
    return std::nullopt;
  }
  // A double ratio means that n is a multiple of m. The quotient is then a multiple of the
  // identity and singles out no directions, so the basis comes from m alone.
  if (spectrum.isDouble) return reduceProportional(m, spectrum.values[0], std::fabs(m.m12) < kNegligibleCoupling);
  return reduceIn(eigenvectorsOf(quotient, spectrum.values), m, n);
}

// Writes P^-1 diag(values) P^-T, where the rows of P are the basis. An overflow has left no basis either.
bool rebuild(Diagonal2 values, const Basis2& basis, double* metric) {
  const double area = cross(basis[0], basis[1]);
  // A comparison with NaN is false, so the first test alone would let it pass.
  if (std::fabs(area) < kEigenTolerance || std::isnan(area)) return false;
  const double inverse = 1.0 / area;
  // The two turned vectors are the columns of P^-1: each has product 1 with its own basis vector
  // and 0 with the other. The basis (1, 0), (1, 1) has area 1 and gives (1, -1) and (0, 1).
  store(fromEigen(values, {inverse * turnedRight(basis[1]), inverse * turnedLeft(basis[0])}), metric);
  return true;
}

// Writes the metric that has, along each common direction, what the rule makes of the two reduced values.
template <class Rule>
bool combine(const Reduction& reduction, Rule rule, double* metric) {
  const Diagonal2 values{rule(reduction.dm[0], reduction.dn[0]), rule(reduction.dm[1], reduction.dn[1])};
  if (!reduction.isOrthonormal) return rebuild(values, reduction.basis, metric);
  store(fromEigen(values, reduction.basis), metric);
  return true;
}

// The eigenvalue of the size at the fraction t between the sizes of a and b, unless these are enormous.
double interpolateEigenvalue(double a, double b, double t) {
  constexpr double kLeastDenominator = 1e-6;
  const double u = 1.0 - t;
  // This is (u sqrt(b) + t sqrt(a))^2, so a * b over it is 1 / h^2 for h = u / sqrt(a) + t /
  // sqrt(b). For a = 1, b = 0.25 and t = 0.5 the sizes 1 and 2 give 1.5, and 0.25 / 0.5625 = 0.444
  // is its eigenvalue.
  const double denominator = u * u * b + t * t * a + 2.0 * t * u * std::sqrt(a * b);
  // Below the bound the division is avoided by blending the eigenvalues themselves.
  return denominator >= kLeastDenominator ? a * b / denominator : u * a + t * b;
}

}  // namespace

// A result of 0 can still come with all outputs written, when a reduced value is not clearly
// positive. After a failed reduction they are untouched.
int ZEL5_simred2d(const ZEL5_Mesh* /*mesh*/, const double m[3], const double n[3], double dm[2], double dn[2],
                  double vp[2][2]) {
  static Warnings warnings{__func__, "at least 1 null metric det", {}};
  const std::optional<Reduction> reduction = reduce(toSym2(m), toSym2(n), warnings);
  if (!reduction) return 0;
  store(reduction->dm, dm);
  store(reduction->dn, dn);
  store(reduction->basis, vp);
  return std::all_of(dm, dm + 2, isPositiveValue) && std::all_of(dn, dn + 2, isPositiveValue);
}

int ZEL5_recomposeOneMetric2d(double m[3], const double d[2], double vp[2][2]) {
  return rebuild({d[0], d[1]}, toBasis2(vp), m);
}

// Both metrics are rebuilt whatever the flags say, and the one not asked for goes to a scratch
// array. Failure depends on vp alone, so a result of 0 leaves m and n both unchanged.
int ZEL5_updatemet2d_ani(double m[3], double n[3], const double dm[2], const double dn[2], double vp[2][2], int which) {
  double unwanted[3];
  return ZEL5_recomposeOneMetric2d(which & kFirstChanged ? m : unwanted, dm, vp) &&
         ZEL5_recomposeOneMetric2d(which & kSecondChanged ? n : unwanted, dn, vp);
}

int ZEL5_intersecmet22(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double mr[3]) {
  static Warnings warnings{__func__, "null metric det", {}};
  const std::optional<Reduction> reduction = reduce(toSym2(m), toSym2(n), warnings);
  const EigenvalueBounds bounds(mesh->params);
  // The larger eigenvalue asks for the smaller size. With bounds 1 and 100, the values 4 and 400
  // give 100.
  const auto finer = [&](double a, double b) { return bounds.finerOf(a, b); };
  return reduction && combine(*reduction, finer, mr);
}

// Moves from m at t = 0 to n at t = 1, interpolating the sizes along each common direction.
int ZEL5_interpmet22(const ZEL5_Mesh* /*mesh*/, const double m[3], const double n[3], double t, double mr[3]) {
  const Sym2 from = toSym2(m), to = toSym2(n);
  if (isNull(from)) {
    if (static Once once; once.first()) reportError(__func__, "null metric det : %E \n", determinant(from));
    return 0;
  }
  const Mat2 quotient = inverseTimes(from, to);
  const Spectrum spectrum = spectrumOf(quotient);
  const Diagonal2 ratios = spectrum.values;
  // A negative ratio means the metrics differ in sign along a direction, and the root of a * b
  // would not be real.
  if (ratios[0] < 0) {
    if (static Once once; once.first()) reportError(__func__, "at least 1 negative eigenvalue: %f \n", ratios[0]);
    return 0;
  }
  // One negligible coupling is enough, because this matters only for proportional metrics, which
  // share their axes.
  const bool isDiagonal = std::min(std::fabs(from.m12), std::fabs(to.m12)) <= kNegligibleCoupling;
  const Reduction reduction = spectrum.isDouble ? reduceProportional(from, ratios[0], isDiagonal)
                                                : reduceIn(eigenvectorsOf(quotient, ratios), from, to);
  const auto between = [t](double a, double b) { return interpolateEigenvalue(a, b, t); };
  return combine(reduction, between, mr);
}
