// The minimal and the maximal size of a run, in the unit box. A bound that the caller gave is never changed.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "zel2d/types.h"

extern "C" {

// Refuses a negative bound that the caller gave.
int ZEL5_check_setted_hminhmax(const ZEL5_Mesh* mesh);

// Gives the other bounds their defaults; fails when hmin then exceeds hmax.
int ZEL5_Set_defaultTruncatureSizes(ZEL5_Mesh* mesh, int hminGiven, int hmaxGiven);

// Checks hsiz against the bounds, writes the constant size to use, and derives the unset bounds from it.
int ZEL5_Compute_constantSize(ZEL5_Mesh* mesh, const ZEL5_Sol* met, double* hsiz);
void ZEL5_fillConstantMetric(const ZEL5_Mesh* mesh, ZEL5_Sol* met, double h);

// Moves the other bounds outwards by a factor of ten.
void ZEL5_widenDefaultHminHmax(ZEL5_Mesh* mesh, int hminGiven, int hmaxGiven);

}  // extern "C"

namespace zel {

inline bool hasBothBounds(const ZEL5_Mesh& mesh) { return mesh.params.hminSet && mesh.params.hmaxSet; }

// The extremes of the sizes, or of the eigenvalues, of a map. Only finite, positive values can give a bound.
struct Extremes {
  double smallest = FLT_MAX, largest = 0;

  void include(double value) {
    if (value <= 0 || !std::isfinite(value)) return;
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
  }
  bool isEmpty() const { return largest == 0; }
};

// These take the unset bounds from the extremes and widen them. Empty extremes give the defaults.
void deriveBoundsFromSizes(ZEL5_Mesh& mesh, Extremes sizes);
void deriveBoundsFromEigenvalues(ZEL5_Mesh& mesh, Extremes eigenvalues);

// The debug lines that end a truncation.
void printTruncationBounds(const ZEL5_Mesh& mesh);

}  // namespace zel
