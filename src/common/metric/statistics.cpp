/*
 * Judges the quality of the worst element and prints a summary of edge lengths with a histogram.
 * The statistics come already gathered: the summary turns the sum into an average, prints the
 * extremes and hands the bins on, and the verbosity then decides how much of the histogram
 * appears.
 */
#include "common/metric/statistics.h"

#include "common/core/messages.h"

using namespace zel;

namespace {

constexpr double kVeryBadQuality = 1e-15;
constexpr double kShortMesh = 0.2;

void printRange(double low, double high, int count, double percentage) {
  printOut("   %6.2f < L <%5.2f  %8d   %5.2f %%  \n", low, high, count, percentage);
}

void printBins(int count, double lmax, const double* bounds, const int* bins) {
  printOut("\n     HISTOGRAMM:\n");
  // The first and last lines have their limits written out, so they fit bounds of 0.3 and 5 only.
  if (bins[0] != 0) printOut("     0.00 < L < 0.30  %8d   %5.2f %%  \n", bins[0], binPercentage(bins[0], count));
  // With no length above 0.2 the bins past the first, which starts at 0.3, have nothing to show.
  // The negated form also stops on NaN.
  if (!(lmax > kShortMesh)) return;
  for (int bin = 1; bin < 8; ++bin) {
    if (bins[bin] > 0) printRange(bounds[bin], bounds[bin + 1], bins[bin], binPercentage(bins[bin], count));
  }
  if (bins[8] != 0) printOut("     5.   < L         %8d   %5.2f %%  \n", bins[8], binPercentage(bins[8], count));
}

}  // namespace

int ZEL5_minQualCheck(int elt, double minqual, double alpha) {
  // The product is compared, not minqual alone: 1e-31 is an error, 1e-20 gives a warning and still
  // returns 1.
  if (minqual * alpha < kFlatQuality) {
    reportError(__func__, "too bad quality for the worst element: (elt %d -> %15e)\n", elt, minqual);
    return 0;
  }
  if (minqual * alpha < kVeryBadQuality) {
    reportWarning(__func__, "very bad quality for the worst element: (elt %d -> %15e)\n", elt, minqual);
  }
  return 1;
}

void ZEL5_printEdgeLengthStats(const ZEL5_Mesh* mesh, int count, double* sum, int amin, int bmin, double lmin, int amax,
                               int bmax, double lmax, int unmeasured, const double* bounds, const int* bins,
                               int shift) {
  printOut("\n  -- RESULTING EDGE LENGTHS  %d\n", count);
  // Without edges the sum is left as it is, and no average or extreme is printed.
  if (count > 0) {
    *sum /= count;
    printOut("     AVERAGE LENGTH         %12.4f\n", *sum);
    printOut("     SMALLEST EDGE LENGTH   %12.4f   %6d %6d\n", lmin, amin, bmin);
    printOut("     LARGEST  EDGE LENGTH   %12.4f   %6d %6d \n", lmax, amax, bmax);
  }
  ZEL5_printEdgeLengthHisto(count, amin, bmin, lmin, amax, bmax, lmax, unmeasured, bounds, bins, shift,
                            mesh->params.verbosity);
}

void ZEL5_printEdgeLengthHisto(int count, int /*amin*/, int /*bmin*/, double /*lmin*/, int /*amax*/, int /*bmax*/,
                               double lmax, int unmeasured, const double* bounds, const int* bins, int shift,
                               int verbosity) {
  // The sign of the verbosity is ignored: below 3 nothing is printed, at 3 the line for good
  // lengths, and from 4 on the bins as well.
  if (std::labs(verbosity) < 3) return;
  // With the bounds of lengthBinBounds and a shift of 1, these are bins 3 to 5, from 0.7071 to
  // 1.4142. The shift may be 3 at most, as bounds[shift + 5] is read.
  const int good = bins[shift + 2] + bins[shift + 3] + bins[shift + 4];
  if (good != 0) printRange(bounds[shift + 2], bounds[shift + 5], good, 100.0 * good / count);
  if (std::labs(verbosity) < 4) return;
  printBins(count, lmax, bounds, bins);
  if (unmeasured != 0) printOut("\n     WARNING: unable to compute the length of %d edges\n", unmeasured);
}
