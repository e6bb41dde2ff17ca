// An order of insertion that keeps the cavities small, whatever the numbering of the points.
#pragma once

#include <span>

#include "zel2d/types.h"

namespace zel {

// Reorders the numbers of points in the unit box from coarse to fine: one point for each half of the box, then one for
// each quarter, and so on. Within one such round, a point tends to lie near the one before it. False, after the report,
// when there is no memory.
[[nodiscard]] bool scatter(const ZEL5_Mesh& mesh, std::span<int> points);

}  // namespace zel
