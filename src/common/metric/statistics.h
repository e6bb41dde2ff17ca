// The verdict on the worst element, and the report on the lengths of edges.
#pragma once

#include <array>

#include "zel2d/types.h"

namespace zel {

// An element of a lower quality counts as flat.
constexpr double kFlatQuality = 1e-30;

// The lower bounds of the bins of the length histogram.
constexpr std::array<double, 9> lengthBinBounds{0.0, 0.3, 0.6, 0.7071, 0.9, 1.3, 1.4142, 2.0, 5.0};

}  // namespace zel

extern "C" {

// 0, after an error, when minqual * alpha is below kFlatQuality; warns when it is merely very bad.
int ZEL5_minQualCheck(int elt, double minqual, double alpha);

// Prints the average, which replaces the sum, the shortest edge (amin, bmin), the longest, and then the histogram.
// bounds and bins have nine entries; the three bins from shift + 2 on hold the good lengths.
void ZEL5_printEdgeLengthStats(const ZEL5_Mesh* mesh, int count, double* sum, int amin, int bmin, double lmin, int amax,
                               int bmax, double lmax, int unmeasured, const double* bounds, const int* bins, int shift);
void ZEL5_printEdgeLengthHisto(int count, int amin, int bmin, double lmin, int amax, int bmax, double lmax,
                               int unmeasured, const double* bounds, const int* bins, int shift, int verbosity);

}  // extern "C"

namespace zel {

// The share of a histogram's bin, in single precision.
inline double binPercentage(int count, int total) {
  return 100.0 * (static_cast<float>(count) / static_cast<float>(total));
}

}  // namespace zel
