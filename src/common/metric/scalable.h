// What the scaling asks of its input. Values are judged as they will be once scaled, so that an overflow or an
// underflow is refused too. A refusal is reported, and nothing is changed.
#pragma once

#include "common/core/entities.h"

namespace zel {

inline bool holdsMetrics(const ZEL5_Mesh& mesh, const ZEL5_Sol& met) { return met.size == 3 * (mesh.dim - 1); }

// What metrics are multiplied by when lengths are multiplied by the factor.
constexpr double metricFactor(double factor) { return 1.0 / (factor * factor); }

[[nodiscard]] bool hasFiniteCoordinates(const ZEL5_Mesh& mesh);
[[nodiscard]] bool hasScalableSizes(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, double factor);

// The parameters and the two records, which may be null or empty.
[[nodiscard]] bool isScalable(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_Sol* sol, double factor);

}  // namespace zel
