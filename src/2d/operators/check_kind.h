// The two stages of the remeshing, which judge the same operators by different measures.
#pragma once

#include "common/core/entities.h"

namespace zel {

enum CheckKind {
  kGeometricCheck = 1,  // Euclidean lengths against hmin and hmax, and curves against hausd
  kMetricCheck = 2      // lengths and shapes in the size map
};

inline bool judgesShapesInMetric(const ZEL5_Sol* met, int checkKind) {
  return checkKind == kMetricCheck && hasTensors(met);
}

}  // namespace zel
