// A pass that first gives edges their new points, recorded in a hash, and then splits all triangles at once.
#pragma once

#include <array>

#include "common/core/edge_hash.h"

namespace zel {

// The new point on each side of a triangle, or 0.
using SidePoints = std::array<int, 3>;

// A point that has been withdrawn stays in the hash, but is no longer in use.
SidePoints pointsOn(const ZEL5_Mesh& mesh, const EdgeHash& hash, int k);

inline int maskOf(const SidePoints& vx) { return (vx[0] != 0) | (vx[1] != 0) << 1 | (vx[2] != 0) << 2; }

// Both triangles of an edge must be split at its point, even one that may not ask for a split itself. Sets every mask
// from the hash, and returns the number of triangles that gain a side.
int propagateMarks(ZEL5_Mesh& mesh, const EdgeHash& hash);

// Splits the triangles by their masks, and returns their number. It cannot fail after reserveForSplits.
int splitMarked(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const EdgeHash& hash);

// Release the points of one triangle, and all those of a pass that gives up.
void withdraw(ZEL5_Mesh& mesh, const SidePoints& vx);
void withdrawAll(ZEL5_Mesh& mesh, const EdgeHash& hash, int npAtStart);

}  // namespace zel
