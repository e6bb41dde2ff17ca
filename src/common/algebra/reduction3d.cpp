// Two metrics of space in a basis that makes both diagonal. N v = r M v makes the eigenvectors of M^-1 N conjugate for
// both; ratio is always the decomposition of that product.
#include <tuple>
#include <utility>

#include "common/algebra/eigen2d.h"
#include "common/algebra/eigen3d.h"
#include "common/core/messages.h"
#include "zel2d/common/algebra3d.h"

using namespace zel;

namespace {

constexpr double kLargestSquaredCosine = 1e-12;

struct Reduction3 {
  Mat3 basis;
  Diagonal3 first, second;
};

// Recombines two vectors of the basis so that they are conjugate for m, and returns m's values along them.
Diagonal2 diagonaliseInPlane(const Sym3& m, Vec3& u, Vec3& v) {
  const Sym2 block{dot(u, m * u), dot(u, m * v), dot(v, m * v)};
  if (std::abs(block.m12) < kNegligibleCoupling) return {block.m11, block.m22};

  const auto [values, weights, isDouble] = eigenOf(block);
  std::tie(u, v) = std::pair(weights[0].x * u + weights[0].y * v, weights[1].x * u + weights[1].y * v);
  return values;
}

// The solver hands back the axes for a diagonal M^-1 N even when values repeat. M may couple the axes of a repeated
// value, and they are then no common basis.
Mat3 uncoupledAxes(const Sym3& m) {
  // The coupling of the two axes other than i.
  const auto couples = [couplings = Diagonal3{m.m23, m.m13, m.m12}](int i) {
    return std::abs(couplings[i]) >= kNegligibleCoupling;
  };
  if (couples(0) + couples(1) + couples(2) > 1) return eigenOf(m).vectors;
  Mat3 basis = kIdentity3;
  for (int i = 0; i < 3; ++i)
    if (couples(i)) diagonaliseInPlane(m, basis[(i + 1) % 3], basis[(i + 2) % 3]);
  return basis;
}

bool isConjugate(const Mat3& basis, const Sym3& m) {
  const Sym3 g = inBasis(basis, m);
  const auto isRightAngle = [](double uv, double uu, double vv) { return uv * uv <= kLargestSquaredCosine * uu * vv; };
  return isRightAngle(g.m12, g.m11, g.m22) && isRightAngle(g.m13, g.m11, g.m33) && isRightAngle(g.m23, g.m22, g.m33);
}

Mat3 commonBasis(const Sym3& m, const Eigen3& ratio) {
  if (isConjugate(ratio.vectors, m)) return ratio.vectors;
  return ratio.vectors == kIdentity3 ? uncoupledAxes(m) : conjugateVectors(ratio, m);
}

Diagonal3 valuesAlong(const Mat3& basis, const Sym3& m) {
  return {quadraticForm(m, basis[0]), quadraticForm(m, basis[1]), quadraticForm(m, basis[2])};
}

Reduction3 reduceWithSimpleRatios(const Sym3& m, const Sym3& n, const Eigen3& ratio) {
  const Mat3 basis = commonBasis(m, ratio);
  return {basis, valuesAlong(basis, m), valuesAlong(basis, n)};
}

Reduction3 reduceWithDoubleRatio(const Sym3& m, const Sym3& n, const Eigen3& ratio) {
  Mat3 basis = ratio.vectors;
  for (int i = 0; i < 2; ++i) basis[i] = unit(conjugatePart(basis[i], basis[2], m));
  const Diagonal2 inPlane = diagonaliseInPlane(m, basis[0], basis[1]);
  return {basis,
          {inPlane[0], inPlane[1], dot(basis[2], m * basis[2])},
          {ratio.values[0] * inPlane[0], ratio.values[0] * inPlane[1], dot(basis[2], n * basis[2])}};
}

Reduction3 reduceWithTripleRatio(const Sym3& m, const Eigen3& ratio) {
  const Eigen3 own = isNearlyDiagonal(full(m)) ? Eigen3{diagonal(full(m)), kIdentity3, 1} : eigenOf(m);
  const double factor = ratio.values[0];
  return {own.vectors, own.values, {factor * own.values[0], factor * own.values[1], factor * own.values[2]}};
}

Reduction3 reduceWithRatios(const Sym3& m, const Sym3& n, const Eigen3& ratio) {
  switch (ratio.multiplicity) {
    case 1: return reduceWithSimpleRatios(m, n, ratio);
    case 2: return reduceWithDoubleRatio(m, n, ratio);
    default: return reduceWithTripleRatio(m, ratio);
  }
}

// The metric that has these values in the basis P: P^-1 diag(values) P^-T.
std::optional<Sym3> fromReduced(const Diagonal3& values, const Mat3& basis) {
  const auto dual = inverse(basis);
  if (!dual) return std::nullopt;
  return alongAxes(values, transposed(*dual));
}

}  // namespace

int ZEL5_simred3d(const ZEL5_Mesh*, const double m[6], const double n[6], double dm[3], double dn[3], double vp[9]) {
  static Once once;
  const auto inverseOfM = inverse(toSym3(m));
  if (!inverseOfM) {
    if (once.first()) reportWarning(__func__, "unable to invert the matrix.\n");
    return 0;
  }
  const Eigen3 ratio = eigenOf(full(*inverseOfM) * full(toSym3(n)));
  if (ratio.failed()) {
    store(ratio.vectors, vp);
    if (once.first()) reportWarning(__func__, "at least 1 failing simultaneous reduction.\n");
    return 0;
  }
  const Reduction3 reduction = reduceWithRatios(toSym3(m), toSym3(n), ratio);
  store(reduction.first, dm);
  store(reduction.second, dn);
  store(reduction.basis, vp);
  return std::ranges::all_of(reduction.first, isPositiveValue) &&
         std::ranges::all_of(reduction.second, isPositiveValue);
}

int ZEL5_updatemet3d_ani(double m[6], double n[6], const double dm[3], const double dn[3], const double vp[9],
                         int which) {
  const auto first = fromReduced(toDiagonal3(dm), toMat3(vp));
  const auto second = fromReduced(toDiagonal3(dn), toMat3(vp));
  if (!first || !second) return 0;
  if (which & kFirstChanged) store(*first, m);
  if (which & kSecondChanged) store(*second, n);
  return 1;
}

int ZEL5_intersecmet33(const ZEL5_Mesh* mesh, const double m[6], const double n[6], double mr[6]) {
  double dm[3]{}, dn[3]{}, vp[9];
  if (!ZEL5_simred3d(mesh, m, n, dm, dn, vp)) return 0;

  const EigenvalueBounds bounds(mesh->params);
  Diagonal3 finer;
  for (int i = 0; i < 3; ++i) finer[i] = bounds.finerOf(dm[i], dn[i]);
  return storeIfAny(fromReduced(finer, toMat3(vp)), mr);
}

void ZEL5_recompSymCols(int n, double* out, const double* lambda, const double* a) {
  ZEL5_recomposeFromEigen(n, out, lambda, a);
}
