// The metric that the curvature of a surface asks for, from the quadric z = a u^2 + b v^2 + c u v fitted round a point.
#include "common/algebra/eigen2d.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/surface/curves.h"
#include "common/surface/patch.h"
#include "common/surface/points.h"
#include "common/surface/tangent_frame.h"
#include "zel2d/common/matrices.h"
#include "zel2d/common/surface.h"

using namespace zel;

namespace {

// A triangle with sides of length h strays from a quadric by at most 2/9 of curvature * h^2.
constexpr double kInterpolationConstant = 2.0 / 9.0;

constexpr Vec3 middleOfCubic(Vec3 start, Vec3 first, Vec3 second, Vec3 end) {
  // A cubic at its parameter 1/2, which is (P0 + 3 P1 + 3 P2 + P3) / 8.
  return 0.125 * (start + end) + 0.375 * (first + second);
}

// The point of the patch with the weight 1/2 on vertex i, which lies at the origin, and 1/4 on the vertices j and k.
Vec3 innerSample(const Patch& b, int i, int j, int k) {
  // Bernstein weights: b(i, j, k) gets 6 * 1/2 * 1/4 * 1/4 = 3/16. The weight 1/8 of vertex i is
  // left out, as that vertex is at the origin; the others add up to 7/8.
  return 1.0 / 64 * (b(j, j, j) + b(k, k, k)) + 3.0 / 64 * (b(j, j, k) + b(j, k, k)) +
         3.0 / 16 * (b(i, i, j) + b(i, i, k) + b(i, j, k)) + 3.0 / 32 * (b(i, j, j) + b(i, k, k));
}

// Adds one sample to the least squares system for (a, b, c), in that order. The sample (1, 2, 3)
// has the monomials (1, 4, 2) and adds (3, 12, 6) to the right side.
void addToNormalEquations(Vec3 sample, double* sums, double* rightSums) {
  const Vec3 monomials{sample.x * sample.x, sample.y * sample.y, sample.x * sample.y};
  store(toSym3(sums) + dyad(1.0, monomials), sums);
  store(toVec3(rightSums) + sample.z * monomials, rightSums);
}

// A right side near zero means a quadric near zero, so callers can skip the solver and take the
// lower bound.
bool isFlat(const double* rightSums) { return squaredNorm(toVec3(rightSums)) < kTiny; }

// The caller owns the warning, so that each exported function reports its own first failure.
bool solveFit(const double* sums, const double* rightSums, double* quadric, const char* routine, Once& warning) {
  if (ZEL5_solveSym33(sums, rightSums, quadric)) return true;
  if (warning.first()) reportWarning(routine, "unable to solve the system on at least 1 point.\n");
  return false;
}

Sym2 metricOfQuadric(const double* quadric, EigenvalueBounds bounds, double hausd) {
  // These are the second derivatives of z at the origin: 2a, c and 2b. They give the curvatures
  // there because the quadric has no linear terms and so touches the tangent plane.
  const Sym2 secondFundamentalForm{2.0 * quadric[0], quadric[2], 2.0 * quadric[1]};
  Eigen2 principal = eigenOf(secondFundamentalForm);
  // The sign only tells to which side the surface bends. For z = u^2 the curvatures are 2 and 0;
  // with hausd 0.01 the first asks for 2/9 * 2 / 0.01 = 44.4, and the second falls to the lower
  // bound.
  for (double& value : principal.values) value = bounds.clamp(kInterpolationConstant * std::abs(value) / hausd);
  return fromEigen(principal.values, principal.vectors);
}

// How fast the curve from the point to its neighbour leaves the tangent plane. None where it has no tangent.
std::optional<double> normalCurvature(const TangentFrame& frame, const ZEL5_MeshPoint& point,
                                      const ZEL5_MeshPoint& neighbour) {
  const Vec3 start = toVec3(point.c), end = toVec3(neighbour.c);
  const Vec3 first = controlOnTangent(start, end - start, curveTangent(point));
  // No tangent is read from a singular neighbour: the curve arrives there along the chord.
  const Vec3 second = isSingular(neighbour) ? controlOnChord(end, start - end)
                                            : controlOnTangent(end, start - end, curveTangent(neighbour));

  const double squaredSpeed = squaredNorm(3.0 * frame.inPlane(first - start));
  if (squaredSpeed < kTiny) return std::nullopt;
  // With the start as origin, the second derivative 6 (P0 - 2 P1 + P2) becomes -12 first + 6
  // second. Only its height over the tangent plane counts, so bending within the surface is
  // ignored.
  return std::abs(-12.0 * frame.local(first - start).z + 6.0 * frame.local(second - start).z) / squaredSpeed;
}

Sym2 metricOfCurve(const ZEL5_Mesh& mesh, const TangentFrame& frame, const ZEL5_MeshPoint& point,
                   const int32_t* neighbours, EigenvalueBounds bounds) {
  double largest = 0.0;
  for (const int ip : {neighbours[0], neighbours[1]}) {
    const auto curvature = normalCurvature(frame, point, mesh.points[ip]);
    largest = curvature ? std::max(largest, *curvature) : bounds.lower;
  }
  const Vec2 tangent = frame.inPlane(curveTangent(point));
  // The curve asks nothing across itself, so that direction gets the lower bound.
  return fromEigen({eigenvalueOfCurve(mesh, largest, bounds), bounds.lower}, {tangent, turnedLeft(tangent)});
}

// Keeps the eigenvectors of m, so this is no full intersection. With m = diag(1, 4), floor =
// diag(9, 1) and cap 5 the result is diag(5, 4): the cap wins over the floor.
Sym2 raisedAlongOwnAxes(Sym2 m, Sym2 floor, double cap) {
  Eigen2 eigen = eigenOf(m);
  for (int i = 0; i < 2; ++i)
    eigen.values[i] = std::min(cap, std::max(eigen.values[i], quadraticForm(floor, eigen.vectors[i])));
  return fromEigen(eigen.values, eigen.vectors);
}

}  // namespace

// Adds four samples of one triangle to the sums that all triangles round the point share, so the
// caller must zero the sums before the first call. On return, work holds the inner sample.
void ZEL5_addBezierSamples(int k, const double origin[3], int i, double controls[10][3], const double r[9],
                           double work[3], const double* neighbours, double sums[6], double rightSums[3]) {
  const Vec3 centre = toVec3(origin);
  // Moves the control points into the local frame in place, so the same array must not be passed
  // twice.
  for (int j = 0; j < 10; ++j) store(toMat3(r) * (toVec3(controls[j]) - centre), controls[j]);

  const Patch b(controls);
  const int next = triNext[i], last = triPrev[i];
  // Unlike the control points, the neighbours are not transformed here, so they must already be in
  // the local frame. Their triples start at index 1.
  const Vec3 neighbour = toVec3(neighbours + 3 * k + 1);
  // The empty start is vertex i, which is at zero only if origin was its position.
  const Vec3 onSide = middleOfCubic({}, b(i, i, next), b(i, next, next), neighbour);
  const Vec3 inside = innerSample(b, i, next, last);
  const Vec3 opposite =
      middleOfCubic(b(next, next, next), b(next, next, last), b(next, last, last), b(last, last, last));
  for (const Vec3 sample : {onSide, neighbour, inside, opposite}) addToNormalEquations(sample, sums, rightSums);
  store(inside, work);
}

// Returns 0 when the fit cannot be solved, and m is then not written. For a flat surface, quadric
// is not written either.
int ZEL5_solveDefmetregSys(const ZEL5_Mesh*, const double r[9], double quadric[3], const double sums[6],
                           const double rightSums[3], double m[6], double upper, double lower, double hausd) {
  if (isFlat(rightSums)) {
    store(isotropic3(lower), m);
    return 1;
  }
  if (static Once warning; !solveFit(sums, rightSums, quadric, __func__, warning)) return 0;
  // The quadric speaks only of the tangent plane; along the normal the metric gets the lower
  // bound.
  store(TangentFrame{toMat3(r)}.inSpace({metricOfQuadric(quadric, {lower, upper}, hausd), lower}), m);
  return 1;
}

int ZEL5_solveDefmetrefSys(const ZEL5_Mesh* mesh, const ZEL5_MeshPoint* point, const int32_t neighbours[2],
                           const double r[9], double work[3], const double sums[6], const double rightSums[3],
                           double m[6], double upper, double lower) {
  if (isFlat(rightSums)) {
    store(isotropic3(lower), m);
    return 1;
  }
  // Here work receives the fitted quadric, and further down the metric of the curve replaces it.
  if (static Once warning; !solveFit(sums, rightSums, work, __func__, warning)) return 0;

  const TangentFrame frame{toMat3(r)};
  const Sym2 ofSurface = metricOfQuadric(work, {lower, upper}, mesh->params.hausd);
  const Sym2 ofCurve = metricOfCurve(*mesh, frame, *point, neighbours, {lower, upper});
  store(ofCurve, work);
  // The metric of the curve comes first, so the result keeps the directions along and across the
  // curve. The surface can only raise the two eigenvalues, up to the one that hmin allows.
  store(frame.inSpace({raisedAlongOwnAxes(ofCurve, ofSurface, eigenvalueOfSize(mesh->params.hmin)), lower}), m);
  return 1;
}

// The axes of m are kept and n only raises its eigenvalues, so swapping the two can change the
// result.
int ZEL5_clipMetricInBasis(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double out[3]) {
  store(raisedAlongOwnAxes(toSym2(m), toSym2(n), eigenvalueOfSize(mesh->params.hmin)), out);
  return 1;
}
