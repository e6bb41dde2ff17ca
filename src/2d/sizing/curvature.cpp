/*
 * Estimates how a side bends from the cubic Bezier curve through its ends that has their tangents.
 */
#include "2d/sizing/curvature.h"

#include <algorithm>
#include <cmath>

namespace zel {

std::optional<double> curvatureOf(const ZEL5_Mesh& mesh, Ends ends) {
  const Vec2 p1 = position(mesh, ends.a), p2 = position(mesh, ends.b), chord = p2 - p1;
  if (squaredNorm(chord) < kTiny) return std::nullopt;

  const Vec2 t1 = tangentAt(mesh.points[ends.a], chord), t2 = tangentAt(mesh.points[ends.b], chord);
  // The sense of a tangent does not matter: its speed changes sign with it, so their product stays
  // the same, and the curvature uses squares and absolute values.
  const double speed1 = dot(chord, t1), speed2 = dot(chord, t2);
  if (speed1 * speed1 < kTiny || speed2 * speed2 < kTiny) return std::nullopt;

  const Vec2 b1 = p1 + (kThird * speed1) * t1, b2 = p2 - (kThird * speed2) * t2;
  const Vec2 acceleration1 = 6.0 * (p1 - 2.0 * b1 + b2), acceleration2 = 6.0 * (p2 - 2.0 * b2 + b1);
  return std::max(std::fabs(cross(acceleration1, t1)) / (speed1 * speed1),
                  std::fabs(cross(acceleration2, t2)) / (speed2 * speed2));
}

}  // namespace zel
