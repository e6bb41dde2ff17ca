/*
 * Settles the smallest and largest mesh size, hmin and hmax, from defaults, from one constant
 * size, or from the extremes of a size map. Eigenvalues are turned into sizes first and then take
 * the same path. Bounds derived from a map are widened by ten so that they do not clip the sizes
 * they came from, and a bound flagged as given is left as it is.
 */
#include "common/metric/bounds.h"

#include <cstring>

#include "common/algebra/mat3.h"
#include "common/algebra/sym2.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

// No distance in the unit box reaches the default hmax.
constexpr double kDefaultHmin = 0.001, kDefaultHmax = 2;
constexpr double kDefaultNarrowing = 0.001, kDefaultWidening = 1000;

// How far a derived bound lies from the sizes that it was derived from.
constexpr double kBelow = 0.1, kAbove = 10;

// A default gives way to the given bound so that the two stay in order. A given hmin of 5 makes
// hmax max(2, 5000) = 5000, and a given hmax of 0.1 makes hmin min(0.001, 0.0001) = 0.0001.
void applyDefaults(ZEL5_Params& params, bool hminGiven, bool hmaxGiven) {
  if (!hminGiven) params.hmin = hmaxGiven ? std::min(kDefaultHmin, kDefaultNarrowing * params.hmax) : kDefaultHmin;
  if (!hmaxGiven) params.hmax = hminGiven ? std::max(kDefaultHmax, kDefaultWidening * params.hmin) : kDefaultHmax;
}

// The second line is aligned under the first.
void printBounds(const ZEL5_Params& params, const char* heading) {
  if (!params.debug) return;
  printOut("%shmin %lf (user setted %d)\n%*shmax %lf (user setted %d)\n", heading, params.delta * params.hmin,
           params.hminSet, static_cast<int>(std::strlen(heading)), "", params.delta * params.hmax, params.hmaxSet);
}

}  // namespace

namespace zel {

void deriveBoundsFromSizes(ZEL5_Mesh& mesh, Extremes sizes) {
  ZEL5_Params& params = mesh.params;
  if (sizes.isEmpty()) {
    applyDefaults(params, params.hminSet, params.hmaxSet);
    return;
  }
  if (!params.hminSet) params.hmin = sizes.smallest;
  if (!params.hmaxSet) params.hmax = sizes.largest;
  ZEL5_widenDefaultHminHmax(&mesh, params.hminSet, params.hmaxSet);
}

void deriveBoundsFromEigenvalues(ZEL5_Mesh& mesh, Extremes eigenvalues) {
  Extremes sizes;
  // The largest eigenvalue belongs to the smallest size, so the two change places. Empty extremes
  // must stay empty, or their starting values would be converted as if they were real.
  if (!eigenvalues.isEmpty()) sizes = {sizeOfEigenvalue(eigenvalues.largest), sizeOfEigenvalue(eigenvalues.smallest)};
  deriveBoundsFromSizes(mesh, sizes);
}

void printTruncationBounds(const ZEL5_Mesh& mesh) { printBounds(mesh.params, "     After truncature computation:   "); }

}  // namespace zel

int ZEL5_check_setted_hminhmax(const ZEL5_Mesh* mesh) {
  const ZEL5_Params& params = mesh->params;
  const char* negative = params.hminSet && params.hmin < 0   ? "hmin"
                         : params.hmaxSet && params.hmax < 0 ? "hmax"
                                                             : nullptr;
  if (negative) reportError(__func__, "unexpected case (negative user setted %s).\n", negative);
  return !negative;
}

// The arguments decide which bounds count as given, not the flags in params. The bounds are
// already stored when the check fails.
int ZEL5_Set_defaultTruncatureSizes(ZEL5_Mesh* mesh, int hminGiven, int hmaxGiven) {
  applyDefaults(mesh->params, hminGiven, hmaxGiven);
  if (mesh->params.hmin > mesh->params.hmax) {
    reportError(__func__, "Mismatched options: minimal mesh size larger than maximal one.\n");
    return 0;
  }
  printTruncationBounds(*mesh);
  return 1;
}

int ZEL5_Compute_constantSize(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, double* hsiz) {
  ZEL5_Params& params = mesh->params;
  double h = params.hsiz;
  // This test ignores hminSet, so even an unset hmin must not exceed hsiz. An hmax of 0 or less
  // sets no limit in the next test.
  if (params.hmin > h) {
    reportError(__func__, "Mismatched options: hmin (%e) is greater than hsiz (%e). Exit Program.\n", params.hmin, h);
    return 0;
  }
  if (params.hmax > 0 && h > params.hmax) {
    reportError(__func__, "Mismatched options: hmax (%e) is lower than hsiz (%e). Exit Program.\n", params.hmax, h);
    return 0;
  }
  if (!ZEL5_check_setted_hminhmax(mesh)) return 0;

  // The size is now known to lie between the given bounds, except above an hmax of 0.
  if (params.hmaxSet) h = std::min(h, params.hmax);
  // A size of 0.2 gives hmin 0.02 and hmax 2.
  if (!params.hminSet) params.hmin = kBelow * h;
  if (!params.hmaxSet) params.hmax = kAbove * h;
  *hsiz = h;
  printBounds(params, "     After hsiz computation:   ");
  return 1;
}

void ZEL5_fillConstantMetric(const ZEL5_Mesh* mesh, ZEL5_Sol* met, double h) {
  for (const int ip : usedPoints(*mesh)) {
    if (met->size == 1) {
      met->values[ip] = h;
    } else if (mesh->dim == 2) {
      setTensor(*met, ip, isotropicMetric(h));
    } else {
      // isotropic3 takes an eigenvalue where isotropicMetric takes the size itself.
      setTensor3(*met, ip, isotropic3(eigenvalueOfSize(h)));
    }
  }
}

void ZEL5_widenDefaultHminHmax(ZEL5_Mesh* mesh, int hminGiven, int hmaxGiven) {
  ZEL5_Params& params = mesh->params;
  if (!hminGiven) {
    params.hmin *= kBelow;
    // A given hmax may lie below the sizes found: hmin 2 becomes 0.2, and with hmax 0.1 it is then
    // set to 0.01.
    if (params.hmin > params.hmax) params.hmin = kBelow * params.hmax;
  }
  if (!hmaxGiven) {
    params.hmax *= kAbove;
    if (params.hmax < params.hmin) params.hmax = kAbove * params.hmin;
  }
}
