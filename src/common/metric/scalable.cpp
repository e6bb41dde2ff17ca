/*
 * Judges whether a mesh, its parameters and its two records can be multiplied by a scaling factor,
 * without writing to any of them. Each test multiplies the value first and looks at the product,
 * and the per-point tests go through one helper that stops at the first vertex to fail and reports
 * it. The parameters are tested first, then the level set or displacement, then the size map,
 * whose metrics take the squared inverse of the factor for lengths.
 */
#include "common/metric/scalable.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/algebra/eigen2d.h"
#include "common/algebra/mat3.h"
#include "common/core/messages.h"
#include "common/metric/bounds.h"

namespace zel {
namespace {

constexpr const char* kRoutine = "ZEL5_scaleMesh";

// Also refuses NaN, and a size that has underflowed: 1e-300 times a factor of 1e-30 is 0.
bool isSize(double h) { return h > 0 && std::isfinite(h); }

bool areFinite(const double* values, int count, double factor) {
  return std::all_of(values, values + count, [factor](double value) { return std::isfinite(value * factor); });
}

// In the plane, by the very eigenvalues that the truncation will see; in space, by the leading minors.
bool isPositiveDefinite(const double* m, int dim, double factor) {
  // The first eigenvalue stands for both here, so the decomposition has to give the smaller one
  // first.
  if (dim == 2) return eigenOf(factor * toSym2(m)).values[0] > 0;
  const Sym3 s = factor * toSym3(m);
  // All three minors are needed: m11 = m22 = 1 with m12 = 2 has a positive first entry, but the
  // second minor is 1 - 4 = -3.
  return s.m11 > 0 && determinant(Sym2{s.m11, s.m12, s.m22}) > 0 && determinant(full(s)) > 0;
}

// Names the first point in use that fails the test.
template <class Test>
bool holdsAtAllPoints(const ZEL5_Mesh& mesh, const char* subject, const char* fault, Test isSound) {
  for (const int ip : usedPoints(mesh)) {
    if (isSound(ip)) continue;
    reportError(kRoutine, "the %s of vertex %d %s.\n", subject, ip, fault);
    return false;
  }
  return true;
}

bool hasFiniteValues(const ZEL5_Mesh& mesh, const ZEL5_Sol& sol, const char* subject, double factor) {
  return holdsAtAllPoints(mesh, subject, "is not finite, or too large for the mesh's extent",
                          [&](int ip) { return areFinite(valuesAt(sol, ip), sol.size, factor); });
}

// Between two given bounds, the truncation repairs an eigenvalue that is not positive.
bool hasScalableMetrics(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, double factor) {
  if (!hasFiniteValues(mesh, met, "metric", factor)) return false;
  return hasBothBounds(mesh) ||
         holdsAtAllPoints(mesh, "metric", "is not positive definite: hmin and hmax cannot be derived from it",
                          [&](int ip) { return isPositiveDefinite(valuesAt(met, ip), mesh.dim, factor); });
}

// What is wrong with the parameters; null when they are sound.
const char* faultOf(const ZEL5_Params& params, double factor) {
  // A bound that was not given holds no length, so it is not judged. The tests on hsiz and on the
  // level ask for finite values only, as zero and negative ones are let through.
  if (params.hminSet && !isSize(params.hmin * factor)) return "hmin is not a finite, positive size";
  if (params.hmaxSet && !isSize(params.hmax * factor)) return "hmax is not a finite, positive size";
  if (!std::isfinite(params.hsiz * factor)) return "hsiz is not finite";
  if (!std::isfinite(params.lsValue * factor)) return "the level to discretise is not finite";
  for (const ZEL5_LocalParam& local : std::span(params.localParams, params.npar)) {
    const bool isFinite = std::isfinite(local.hmin * factor) && std::isfinite(local.hmax * factor);
    // Entries without an entity are passed over, whatever sizes they hold.
    if (local.entity != ZEL5_Noentity && !isFinite) return "the sizes of a local parameter are not finite";
  }
  return nullptr;
}

}  // namespace

bool hasFiniteCoordinates(const ZEL5_Mesh& mesh) {
  return holdsAtAllPoints(mesh, "position", "is not finite",
                          [&](int ip) { return areFinite(mesh.points[ip].c, mesh.dim, 1.0); });
}

bool hasScalableSizes(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, double factor) {
  if (holdsAtAllPoints(mesh, "size", "is not finite and positive",
                       [&](int ip) { return isSize(met.values[ip] * factor); })) {
    return true;
  }
  // The vertex has been named by now; this general message is given for the first refusal only.
  if (static Once once; once.first()) reportError("ZEL5_scale_scalarMetric", "at least 1 wrong metric.\n");
  return false;
}

bool isScalable(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_Sol* sol, double factor) {
  // Negative bounds are refused before anything is multiplied.
  if (!ZEL5_check_setted_hminhmax(&mesh)) return false;
  if (const char* fault = faultOf(mesh.params, factor)) {
    reportError(kRoutine, "%s.\n", fault);
    return false;
  }
  if (isFilled(sol) && !hasFiniteValues(mesh, *sol, sol->size == 1 ? "level-set value" : "displacement", factor)) {
    return false;
  }
  if (!isFilled(met)) return true;
  if (met->size == 1) return hasScalableSizes(mesh, *met, factor);
  // A map that has neither one value per point nor a full tensor passes here, and ZEL5_scaleMesh
  // reports its size later. For lengths scaled by 0.1, the metrics are judged after multiplication
  // by 100.
  return !holdsMetrics(mesh, *met) || hasScalableMetrics(mesh, *met, metricFactor(factor));
}

}  // namespace zel
