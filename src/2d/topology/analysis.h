// Finding what the remeshing must respect: curves, sub-domains and singular points.
#pragma once

#include "zel2d/types.h"

extern "C" {

// The whole analysis. It consumes the edge table, and leaves adja, tagged sides and points, and normals.
int ZEL2D_analyseMesh(ZEL5_Mesh* mesh);

// Tags the boundaries and interfaces with their ends, and colours the sub-domains in the triangles' marks. Without
// reset it passes over triangles that an earlier call of the same run has coloured. Needs adja, and adjq for
// quadrilaterals.
int ZEL2D_setadj(ZEL5_Mesh* mesh, int reset);

// Tags corners, required and non-manifold points: on the curves of one reference, or on all with kEveryCurve.
int ZEL2D_detectSingul(ZEL5_Mesh* mesh, int ref);

}  // extern "C"

namespace zel {

constexpr int kEveryCurve = -1;

// Sets the count of the points on the curves of one reference, or of all points, to 0, and that of the others to 1.
void markPointsToVisit(ZEL5_Mesh& mesh, int ref);

}  // namespace zel
