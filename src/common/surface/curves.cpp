/*
 * Builds the inner control points of cubic Bezier edges, and turns the curvature of curves and
 * patches into metric eigenvalues. A pinned end leaves along the chord, a ridge curve along the
 * stored tangent, and a surface curve along its chord lowered by a multiple of the normal.
 * Velocity and acceleration at the start of a curve go through curvatureOf, and the result through
 * eigenvalueOfCurve, which clamps it to the bounds that the caller gave.
 */
#include "common/surface/curves.h"

#include <optional>

#include "common/surface/patch.h"
#include "common/surface/points.h"
#include "zel2d/common/surface.h"

using namespace zel;

namespace {

// None where the curve has no tangent.
std::optional<double> curvatureOf(Vec3 velocity, Vec3 acceleration) {
  // The squared speed is the divisor below, so a degenerate curve has to leave here. Each caller
  // decides what a missing curvature means.
  if (squaredNorm(velocity) < kTiny) return std::nullopt;
  // Only the part of the acceleration across the velocity bends the curve: velocity (2, 0, 0) with
  // acceleration (5, 8, 0) gives 8 / 4 = 2.
  return norm(orthogonalPart(acceleration, unit(velocity))) / squaredNorm(velocity);
}

// These give the inner control point next to end, on the curve that runs to other.
Vec3 ridgeControl(const ZEL5_MeshPoint& end, const ZEL5_MeshPoint& other) {
  const Vec3 here = toVec3(end.c), chord = toVec3(other.c) - here;
  return isPinned(end) ? controlOnChord(here, chord) : controlOnTangent(here, chord, curveTangent(end));
}

// The two ends of a curve choose the side of a ridge by different rules, and measure their height by the reference.
enum class End { first, second };

Vec3 surfaceControl(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& end, const ZEL5_MeshPoint& other, End which,
                    const double* reference) {
  const Vec3 here = toVec3(end.c), there = toVec3(other.c);
  if (isPinned(end)) return controlOnChord(here, there - here);

  // Equals here + (chord - dot(rise, normal) * normal) / 3. With here at the origin, there = (3,
  // 0, 3), the normal along z and the chord as rise, this gives (1, 0, 0), in the tangent plane.
  const auto lowered = [&](Vec3 normal, Vec3 rise) { return (2.0 * here + there - dot(rise, normal) * normal) / 3.0; };
  if (!isRidge(end)) return lowered(surfaceNormal(mesh, end), there - here);

  const Vec3 v = toVec3(reference);
  // The chord runs backwards from this end, hence -v. The control point lies in the tangent plane
  // only if v rises along the normal as much as the chord from first to second.
  if (which == End::second) return lowered(sideNormal(mesh, end, sideAlong(mesh, end, v)), -v);
  const Vec3 n1 = sideNormal(mesh, end, 1), n2 = sideNormal(mesh, end, 2);
  return lowered(dot(v, n2) > dot(v, n1) ? n2 : n1, v);
}

}  // namespace

void ZEL5_bezierEdgeCtrl3d(const ZEL5_Mesh* mesh, int p, int q, double first[3], double second[3], int isRidge,
                           const double reference[3]) {
  const ZEL5_MeshPoint &from = mesh->points[p], &to = mesh->points[q];
  store(isRidge ? ridgeControl(from, to) : surfaceControl(*mesh, from, to, End::first, reference), first);
  store(isRidge ? ridgeControl(to, from) : surfaceControl(*mesh, to, from, End::second, reference), second);
}

double ZEL5_ridgeCurvatureMetric(const ZEL5_Mesh* mesh, const double origin[3], int p, const int32_t neighbours[2],
                                 double upper, double lower) {
  const Vec3 start = toVec3(origin);
  double largest = lower;
  for (const int q : {neighbours[0], neighbours[1]}) {
    const Vec3 first = ridgeControl(mesh->points[p], mesh->points[q]);
    const Vec3 second = ridgeControl(mesh->points[q], mesh->points[p]);
    // The second derivative of a cubic at its start is 6 (P0 - 2 P1 + P2). The origin must be the
    // position of p, because first was built from the stored coordinates.
    if (const auto curvature = curvatureOf(3.0 * (first - start), 6.0 * start - 12.0 * first + 6.0 * second))
      largest = std::max(largest, eigenvalueOfCurve(*mesh, *curvature, {lower, upper}));
  }
  return largest;
}

double ZEL5_bezierEdgeCurvature(const ZEL5_Mesh* mesh, int corner, const double d[3], const ZEL5_BezierPatch* patch,
                                double upper, double lower) {
  const auto [s, t] = std::array<Vec2, 3>{{{d[1], d[2]}, {d[0], d[1]}, {d[2], d[0]}}}[corner];
  const Patch b(patch->b);
  const Vec3 velocity = s * b.derivative(corner, 1) + t * b.derivative(corner, 2);
  const Vec3 acceleration = s * s * b.secondDerivative(corner, 1, 1) + 2.0 * s * t * b.secondDerivative(corner, 1, 2) +
                            t * t * b.secondDerivative(corner, 2, 2);
  const auto curvature = curvatureOf(velocity, acceleration);
  // Without a tangent the result is 0.0, which is not clamped and so can lie under the lower
  // bound.
  return curvature ? eigenvalueOfCurve(*mesh, *curvature, {lower, upper}) : 0.0;
}
