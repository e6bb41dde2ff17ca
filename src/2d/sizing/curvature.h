// How sharply the curve bends that a side stands for.
#pragma once

#include <optional>

#include "common/core/sides.h"

namespace zel {

// The larger of the curvatures at the two ends of the cubic curve through them. Nothing for a side of no length, or one
// that is perpendicular to the tangent at an end.
std::optional<double> curvatureOf(const ZEL5_Mesh& mesh, Ends ends);

// The squared length of a chord that strays by hausd from a curve of this curvature.
constexpr double squaredChordLength(double curvature, double hausd) { return 8.0 * hausd / curvature; }

}  // namespace zel
