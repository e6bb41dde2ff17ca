// When a level-set value counts as zero. The values are those of the unit box, less the level to discretise.
#pragma once

#include <cmath>

namespace zel {

// Smaller magnitudes are snapped to zero, so that the level passes through the point and not a hair beside it.
constexpr double ZEL2D_LS_SNAP = 1e-6;
// The magnitude of a value that has to leave zero again, or to change its sign.
constexpr double ZEL2D_LS_UNSNAP = 100 * ZEL2D_LS_SNAP;

inline bool isOnLevel(double value) { return std::fabs(value) < ZEL2D_LS_SNAP; }

}  // namespace zel
