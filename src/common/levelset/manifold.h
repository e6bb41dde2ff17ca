// Whether a zero level is a simple curve at its points. All of these need the adjacency.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Before the cut: whether the level enters and leaves the zero point v[i] of triangle k once, or, on the boundary,
// whether at most two branches of it meet there. The level must cross the side opposite that point.
int ZEL5_ismaniball(const ZEL5_Mesh* mesh, const ZEL5_Sol* ls, int k, int i);

// After the cut: whether the curve is simple at v[i] of triangle k, whose side from there to v[triNext[i]] lies on it.
// On the boundary the curve may end at the point or touch it: at most two of its sides meet there.
int ZEL5_isoCurveManifoldAt(const ZEL5_Mesh* mesh, int k, int i);
// The same at every point of the curve. The first that fails is reported.
int ZEL5_chkmanimesh(const ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

// Before the cut, at the zero point v[i] of triangle k: whether it lies on the boundary and more than two branches of
// the level may meet there.
bool isCrowdedOnBoundary(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i);

}  // namespace zel
