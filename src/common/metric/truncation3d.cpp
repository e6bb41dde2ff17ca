/*
 * Clamps the metrics of a map in space by their eigenvalues. If a bound is missing, a survey of
 * the stamped points derives it first; then each point in use is clamped, and where that fails or
 * the point is unstamped it gets the isotropic metric of size hmax.
 */
#include "zel2d/common/truncation3d.h"

#include <cfloat>

#include "common/algebra/eigen3d.h"
#include "common/core/messages.h"
#include "common/metric/bounds.h"
#include "common/metric/truncation.h"

using namespace zel;

namespace {

// The eigenvalue of the default hmax, 2, says nothing about the sizes that the map asks for.
bool isPlaceholder(double eigenvalue) { return std::abs(eigenvalue - 0.25) <= 1e-6; }

// A metric that cannot be decomposed is replaced by one that the truncation will raise to the size hmax.
Extremes surveyEigenvalues(const ZEL5_Mesh& mesh, ZEL5_Sol& met) {
  Extremes extremes;
  for (const int ip : usedPoints(mesh)) {
    if (!isStamped(mesh, ip)) continue;
    const Eigen3 eigen = eigenOf(tensor3At(met, ip));
    if (eigen.failed()) {
      printOut(" ## Warning: ZEL5_3dSolTruncature_ani: 481: non diagonalizable metric. Impose hmax size at point\n");
      // A tiny positive eigenvalue means a huge size, which the truncation cuts to hmax. The point
      // is left out of the extremes, so it does not distort the derived bounds.
      setTensor3(met, ip, isotropic3(FLT_MIN));
      continue;
    }
    for (const double value : eigen.values)
      if (!isPlaceholder(value)) extremes.include(value);
  }
  return extremes;
}

}  // namespace

int ZEL5_truncate_met3d(ZEL5_Sol* met, int ip, double upper, double lower) {
  // Shared by both warnings below, so whichever problem comes first is the only one reported.
  static Once once;
  Eigen3 eigen = eigenOf(tensor3At(*met, ip));
  if (eigen.failed()) {
    if (once.first()) reportWarning(__func__, "Unable to diagonalize at least 1 metric.\n");
    return 0;
  }
  // An eigenvalue bound from above limits how small a size can get. On failure the metric in met
  // stays as it was, and the caller has to replace it.
  if (!clampIfPositive(eigen.values, {lower, upper})) {
    if (once.first())
      reportWarning(__func__, "at least 1 wrong metric (eigenvalues : %e %e %e).\n", eigen.values[0], eigen.values[1],
                    eigen.values[2]);
    return 0;
  }
  setTensor3(*met, ip, fromEigen(eigen));
  return 1;
}

int ZEL5_3dSolTruncature_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  if (!ZEL5_check_setted_hminhmax(mesh)) return 0;
  if (!hasBothBounds(*mesh)) deriveBoundsFromEigenvalues(*mesh, surveyEigenvalues(*mesh, *met));

  const EigenvalueBounds bounds(mesh->params);
  for (const int ip : usedPoints(*mesh))
    if (!isStamped(*mesh, ip) || !ZEL5_truncate_met3d(met, ip, bounds.upper, bounds.lower))
      setTensor3(*met, ip, isotropic3(bounds.lower));
  printTruncationBounds(*mesh);
  return 1;
}
