// What all steps of a level-set discretisation agree on. The values are scaled to the unit box, and the level is 0.
#pragma once

#include <cmath>

#include "common/core/sides.h"
#include "zel2d/types.h"

namespace zel {

// Smaller magnitudes are snapped to zero, so that the level passes through the point and not a hair beside it.
constexpr double ZEL2D_LS_SNAP = 1e-6;
// The magnitude of a value that has to leave zero again, or to change its sign.
constexpr double ZEL2D_LS_UNSNAP = 100 * ZEL2D_LS_SNAP;

inline bool isOnLevel(double value) { return std::fabs(value) < ZEL2D_LS_SNAP; }

// With iso = 2 the triangles keep their references, and only those of the sides show the curve.
inline bool showsCurveBySides(const ZEL5_Mesh& mesh) { return mesh.params.iso == 2; }

// Whether the triangle has the side on such a curve.
inline bool hasCutSide(const ZEL5_Mesh& mesh, int side) {
  const auto [k, i] = decode(side);
  return showsCurveBySides(mesh) && mesh.trias[k].edg[i] == mesh.params.isoref;
}

// Whether either triangle of the side has it on such a curve. The curve may run inside one reference, and parts the
// triangles there as an interface would. The adjacency must be there.
inline bool isCutBySides(const ZEL5_Mesh& mesh, int side) {
  const int other = facing(mesh, side);
  return hasCutSide(mesh, side) || (other != 0 && hasCutSide(mesh, other));
}

}  // namespace zel
