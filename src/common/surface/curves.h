// Cubic curves on a surface, and the sizes that their curvature allows.
#pragma once

#include "common/algebra/eigenvalues.h"
#include "common/algebra/vec3.h"

namespace zel {

// The inner control point next to an end, for a curve that leaves it along the chord, or along a unit tangent.
constexpr Vec3 controlOnChord(Vec3 end, Vec3 chord) { return end + kThird * chord; }
constexpr Vec3 controlOnTangent(Vec3 end, Vec3 chord, Vec3 tangent) {
  return end + kThird * dot(chord, tangent) * tangent;
}

// A chord of length h strays from an arc by curvature * h^2 / 8.
inline double eigenvalueOfCurve(const ZEL5_Mesh& mesh, double curvature, EigenvalueBounds bounds) {
  return bounds.clamp(0.125 * curvature / mesh.params.hausd);
}

}  // namespace zel
