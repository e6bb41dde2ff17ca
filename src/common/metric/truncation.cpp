/*
 * Clamps a size map between hmin and hmax, for plain sizes and for metrics in the plane. Both
 * variants first check the bounds, then derive missing ones from the stamped points, and only then
 * change the map, since the derivation has to see the values as they were given.
 */
#include "common/metric/truncation.h"

#include <algorithm>

#include "common/algebra/eigen2d.h"
#include "common/metric/bounds.h"

using namespace zel;

namespace {

Extremes extremeSizes(const ZEL5_Mesh& mesh, const ZEL5_Sol& met) {
  Extremes sizes;
  for (const int ip : usedPoints(mesh)) {
    // The value at an unstamped point means nothing and must not influence the bounds.
    if (isStamped(mesh, ip)) sizes.include(met.values[ip]);
  }
  return sizes;
}

Extremes extremeEigenvalues(const ZEL5_Mesh& mesh, const ZEL5_Sol& met) {
  Extremes eigenvalues;
  for (const int ip : usedPoints(mesh)) {
    if (!isStamped(mesh, ip)) continue;
    for (const double value : eigenOf(tensorAt(met, ip)).values) eigenvalues.include(value);
  }
  return eigenvalues;
}

Sym2 truncated(Sym2 metric, EigenvalueBounds bounds) {
  Eigen2 eigen = eigenOf(metric);
  // Clamping the eigenvalues and keeping the eigenvectors changes the sizes but not the directions
  // they apply to.
  for (double& value : eigen.values) value = bounds.clamp(value);
  return fromEigen(eigen.values, eigen.vectors);
}

}  // namespace

int ZEL5_solTruncature_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  if (!ZEL5_check_setted_hminhmax(mesh)) return 0;
  if (!hasBothBounds(*mesh)) deriveBoundsFromSizes(*mesh, extremeSizes(*mesh, *met));

  const double hmin = mesh->params.hmin, hmax = mesh->params.hmax;
  for (int ip = 1; ip <= mesh->np; ++ip) {
    // With bounds 0.1 and 2, a size of 0.05 becomes 0.1 and one of 5 becomes 2.
    met->values[ip] = isStamped(*mesh, ip) ? std::min(hmax, std::max(hmin, met->values[ip])) : hmax;
  }
  printTruncationBounds(*mesh);
  return 1;
}

int ZEL5_2dSolTruncature_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  if (!ZEL5_check_setted_hminhmax(mesh)) return 0;
  if (!hasBothBounds(*mesh)) deriveBoundsFromEigenvalues(*mesh, extremeEigenvalues(*mesh, *met));

  const EigenvalueBounds bounds(mesh->params);
  const Sym2 coarsest = isotropicMetric(mesh->params.hmax);
  // Goes over all points, so those not in use get the coarsest metric too.
  for (int ip = 1; ip <= mesh->np; ++ip) {
    setTensor(*met, ip, isStamped(*mesh, ip) ? truncated(tensorAt(*met, ip), bounds) : coarsest);
  }
  printTruncationBounds(*mesh);
  return 1;
}
