/*
 * Evaluates one side of a triangle at a parameter. A side on no curve is interpolated linearly,
 * while any other gets a cubic for the point and a quadratic for the normal, both built afresh
 * from the points and tangents of its two ends. Nothing in the mesh changes.
 */
#include "2d/operators/boundary_curve.h"

#include "common/core/sides.h"

using namespace zel;

namespace {

// A cubic Bezier curve through p1 and p2, and a quadratic one for its normal.
struct Curve {
  Vec2 p1, b1, b2, p2;
  Vec2 n1, bn, n2;
};

// The inner control points lie on the tangents, at a third of the chord's projection.
Curve curveBetween(const ZEL5_MeshPoint& from, const ZEL5_MeshPoint& to) {
  const Vec2 p1 = position(from), p2 = position(to), chord = p2 - p1;
  const Vec2 t1 = tangentAt(from, chord), t2 = tangentAt(to, chord);

  Vec2 n1 = turnedRight(t1), n2 = turnedRight(t2);
  // Normals that point to opposite sides would nearly cancel in the middle, so the one at a
  // singular end is turned round, the first end being tried before the second.
  if (dot(n1, n2) < 0.0) {
    if (isSingular(from)) {
      n1 = -n1;
    } else if (isSingular(to)) {
      n2 = -n2;
    }
  }
  const Vec2 sum = n1 + n2;
  // Reverses the part of the sum along the chord and keeps the part across it: chord (2, 0) and
  // sum (0.5, 1) give (-0.5, 1).
  const Vec2 mirroredSum = sum - (2.0 * dot(chord, sum) / squaredNorm(chord)) * chord;

  return {.p1 = p1,
          .b1 = p1 + (kThird * dot(chord, t1)) * t1,
          .b2 = p2 - (kThird * dot(chord, t2)) * t2,
          .p2 = p2,
          .n1 = n1,
          .bn = normalised(mirroredSum, kVanishing),
          .n2 = n2};
}

}  // namespace

int ZEL2D_bezierCurve(const ZEL5_Mesh* mesh, int k, int i, double t, double* o, double* no) {
  const ZEL5_MeshTriangle& tria = mesh->trias[k];
  if (!isUsed(tria)) return 0;
  const auto [a, b] = endsOf(tria, i);
  const Vec2 from = position(*mesh, a), to = position(*mesh, b);
  const double s = 1.0 - t;

  if (!isOnCurve(tria.tag[i])) {
    store(s * from + t * to, o);
    store(Vec2{0.0, 0.0}, no);
    return 1;
  }
  // curveBetween divides by this squared length. On this return o and no are left unwritten.
  if (squaredNorm(to - from) < kTiny) return 0;

  const Curve curve = curveBetween(mesh->points[a], mesh->points[b]);
  store(s * s * s * curve.p1 + 3.0 * s * s * t * curve.b1 + 3.0 * s * t * t * curve.b2 + t * t * t * curve.p2, o);
  store(s * s * curve.n1 + 2.0 * s * t * curve.bn + t * t * curve.n2, no);
  return 1;
}
