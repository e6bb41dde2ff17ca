// The smooth curve that a side of the boundary, or of an interface, stands for.
#pragma once

#include "2d/sizing/curvature.h"

extern "C" {

// The point o and the normal no (not of unit length) at parameter t of side i of triangle k, from vertex triNext[i] at
// 0 to vertex triPrev[i] at 1. A side on no curve is straight and has no normal. 0 for a curve of no length.
int ZEL2D_bezierCurve(const ZEL5_Mesh* mesh, int k, int i, double t, double* o, double* no);

}  // extern "C"
