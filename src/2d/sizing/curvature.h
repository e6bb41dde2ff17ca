// How sharply the curve bends that a side stands for.
#pragma once

#include <optional>

#include "common/algebra/vec2.h"
#include "common/core/entities.h"
#include "common/core/sides.h"

namespace zel {

// The curve's tangent, of either sense, at one end of a chord. At a singular point the chord stands in for it.
inline Vec2 tangentAt(const ZEL5_MeshPoint& end, Vec2 chord) {
  return isSingular(end) ? chord / norm(chord) : turnedLeft(normalAt(end));
}

// The larger of the curvatures at the two ends of the cubic curve through them. Nothing for a side of no length, or one
// that is perpendicular to the tangent at an end.
std::optional<double> curvatureOf(const ZEL5_Mesh& mesh, Ends ends);

// The squared length of a chord that strays by hausd from a curve of this curvature.
constexpr double squaredChordLength(double curvature, double hausd) { return 8.0 * hausd / curvature; }

}  // namespace zel
