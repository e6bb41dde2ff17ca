// The smooth curve that a side of the boundary, or of an interface, stands for.
#pragma once

#include "common/algebra/vec2.h"
#include "common/core/entities.h"

// The point o and the normal no (not of unit length) at parameter t of side i of triangle k, from vertex triNext[i] at
// 0 to vertex triPrev[i] at 1. A side on no curve is straight and has no normal. 0 for a curve of no length.
int ZEL2D_bezierCurve(const ZEL5_Mesh* mesh, int k, int i, double t, double* o, double* no);

namespace zel {

// The curve's tangent, of either sense, at one end of a chord. At a singular point the chord stands in for it.
inline Vec2 tangentAt(const ZEL5_MeshPoint& end, Vec2 chord) {
  return isSingular(end) ? chord / norm(chord) : turnedLeft(normalAt(end));
}

}  // namespace zel
