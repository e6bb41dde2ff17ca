// The reports on the qualities of the triangles and on the lengths of the edges.
#include <algorithm>
#include <array>

#include "2d/topology/quality.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/metric/statistics.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// These thresholds apply to qualities already multiplied by kQualityScale. The text in
// printQualities spells out 0.12 and 0.5, so a change here must be made there too.
constexpr double kGoodQuality = 0.5;
constexpr double kBadQuality = 0.2;
constexpr double kUsableQuality = 0.12;
constexpr int kQualityBins = 5;

// A quality of 0.37 gives 1.85 and so bin 1; a quality of 1 gives 5, which the minimum brings down
// to the last bin, 4. The argument must not be NaN, whose conversion to int is undefined.
int qualityBin(double quality) { return static_cast<int>(std::min(kQualityBins * quality, kQualityBins - 1.0)); }

// Of normalised qualities, in the order of the triangles.
struct QualityTally {
  int count = 0, good = 0, usable = 0;
  // The position in the order of the add calls, counted from 1, not a triangle index: unused
  // triangles take no rank. It stays 0 when nothing is added.
  int worstRank = 0;
  double worst = 2.0, best = 0.0, sum = 0.0;
  std::array<int, kQualityBins> bins{};

  void add(double quality) {
    ++count;
    if (quality < worst) {
      worst = quality;
      worstRank = count;
    }
    best = std::max(best, quality);
    sum += quality;
    good += quality > kGoodQuality;
    usable += quality > kUsableQuality;
    ++bins[qualityBin(quality)];
  }

  double percentage(int part) const { return 100.0 * part / static_cast<float>(count); }
};

QualityTally storeQualities(ZEL5_Mesh& mesh, const ZEL5_Sol* met) {
  const auto measure = hasValues(met) ? ZEL5_qualityFn : ZEL2D_quality_iso;
  QualityTally tally;
  for (const int k : usedTrias(mesh)) {
    ZEL5_MeshTriangle& tria = mesh.trias[k];
    tria.quality = measure(&mesh, met, &tria);
    // The triangle keeps the raw measure and the tally gets the scaled one. An infinite or NaN
    // measure counts as 0, which keeps the sum finite and the bin index valid.
    tally.add(std::isfinite(tria.quality) ? kQualityScale * tria.quality : 0.0);
  }
  return tally;
}

bool hasInvertedTria(const ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    if (ZEL2D_triaOrientation(&mesh, &mesh.trias[k]) < 0.0) return true;
  }
  return false;
}

void printQualities(const ZEL5_Mesh& mesh, const QualityTally& tally) {
  printOut("\n  -- MESH QUALITY   %d\n", tally.count);
  if (tally.count == 0) return;
  printOut("     BEST   %8.6f  AVRG.   %8.6f  WRST.   %8.6f (%d)\n", tally.best, tally.sum / tally.count, tally.worst,
           tally.worstRank);
  printOut("     HISTOGRAMM:  %6.2f %% > 0.12\n", tally.percentage(tally.usable));
  if (loudness(mesh) <= 3) return;
  printOut("                  %6.2f %% >  0.5\n", tally.percentage(tally.good));
  // Bins beyond the best and the worst are empty and left out: qualities from 0.3 to 0.7 print
  // bins 3, 2 and 1.
  for (int bin = qualityBin(tally.best); bin >= qualityBin(tally.worst); --bin) {
    printOut("     %5.1f < Q < %5.1f   %7d   %6.2f %%\n", bin / 5.0, bin / 5.0 + 0.2, tally.bins[bin],
             binPercentage(tally.bins[bin], tally.count));
  }
}

// A length that is not a number falls in the last bin.
int lengthBin(double length) {
  // Entry n tells whether a length equal to the upper bound of bin n stays in it:
  // lengthBinBounds[1] itself falls in bin 0, but lengthBinBounds[3] in bin 3. A length beyond all
  // eight bounds gets bin 8.
  constexpr std::array kHoldsUpperBound{true, true, false, true, false, false, false, false};
  int bin = 0;
  for (const bool holdsUpperBound : kHoldsUpperBound) {
    const double bound = lengthBinBounds[bin + 1];
    if (length < bound || (holdsUpperBound && length == bound)) break;
    ++bin;
  }
  return bin;
}

struct LengthTally {
  struct Extreme {
    double length;
    Ends ends{};
  };

  int count = 0;
  double sum = 0.0;
  // Both starts give way to the first ordinary length; on a tie the earlier side is kept.
  Extreme shortest{1e20}, longest{0.0};
  std::array<int, lengthBinBounds.size()> bins{};

  void add(double length, Ends ends) {
    ++count;
    sum += length;
    if (length < shortest.length) shortest = {length, ends};
    if (length > longest.length) longest = {length, ends};
    ++bins[lengthBin(length)];
  }
};

}  // namespace

int ZEL2D_outqua(ZEL5_Mesh* mesh, const ZEL5_Sol* met) {
  const QualityTally tally = storeQualities(*mesh, met);
  if (tally.worst < kBadQuality) mesh->params.badQuality = 1;
  if (mesh->params.verbosity > 0) {
    // The scan for inverted triangles runs only when the worst quality is exactly 0, the value
    // that a non-finite measure also gets.
    if (static Once once; tally.worst == 0.0 && hasInvertedTria(*mesh) && once.first()) {
      printErr("  ## Warning: %s: at least 1 negative area\n", __func__);
    }
    printQualities(*mesh, tally);
  } else if (tally.worst >= kFlatQuality) {
    return 1;
  }
  return ZEL5_minQualCheck(tally.worstRank, tally.worst, 1.0);
}

int ZEL2D_edgeLengthStats(const ZEL5_Mesh* mesh, const ZEL5_Sol* met) {
  LengthTally tally;
  forEachSide(*mesh, [&](int k, int i) {
    // A side between two triangles is visited from both, and counts only from the one with the
    // lower index.
    if (neighbour(*mesh, k, i) < k) return;
    const Ends ends = endsOf(mesh->trias[k], i);
    tally.add(ZEL5_edgeLengthFn(mesh, met, ends.a, ends.b), ends);
  });
  const auto [lmin, shortest] = tally.shortest;
  const auto [lmax, longest] = tally.longest;
  ZEL5_printEdgeLengthStats(mesh, tally.count, &tally.sum, shortest.a, shortest.b, lmin, longest.a, longest.b, lmax, 0,
                            lengthBinBounds.data(), tally.bins.data(), 0);
  return 1;
}
