/*
 * Moves a mesh into the unit box and back. The way in measures the box, lets everything that can
 * refuse the parameters or values run first, and only then multiplies points, local parameters and
 * the level set or displacement; the size map comes last, as its truncation needs the scaled
 * bounds. The parameter block keeps the lower corner and the largest extent, delta, which the way
 * back reads and then resets. Between the two calls these must stay as they are.
 */
#include "common/metric/scaling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>

#include "common/algebra/vec2.h"
#include "common/core/messages.h"
#include "common/metric/bounds.h"
#include "common/metric/scalable.h"
#include "common/metric/truncation.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// Marks a size bound as not given once the mesh is unscaled.
constexpr double kUnset = -1;

void measureBox(ZEL5_Mesh& mesh) {
  ZEL5_Params& params = mesh.params;
  // Starting from the opposite extremes lets the first point set both corners. Without a point in
  // use the differences are negative, delta stays 0 and ZEL5_boundingBox refuses.
  std::fill_n(params.bboxMin, mesh.dim, DBL_MAX);
  std::fill_n(params.bboxMax, mesh.dim, -DBL_MAX);
  for (const int ip : usedPoints(mesh)) {
    ZEL5_MeshPoint& point = mesh.points[ip];
    for (int i = 0; i < mesh.dim; ++i) {
      params.bboxMin[i] = std::min(params.bboxMin[i], point.c[i]);
      params.bboxMax[i] = std::max(params.bboxMax[i], point.c[i]);
    }
    point.aux = 0;
  }
  params.delta = 0;
  // One extent serves all axes, so that shapes are kept: a box of 4 by 2 gives delta 4 and becomes
  // 1 by 0.5.
  for (int i = 0; i < mesh.dim; ++i) params.delta = std::max(params.delta, params.bboxMax[i] - params.bboxMin[i]);
}

void scaleGlobalLengths(ZEL5_Params& params, double factor) {
  params.hausd *= factor;
  params.lsValue *= factor;
  params.hsiz *= factor;
  // A bound that was not given is no length, and scaling it would turn the unset value into
  // another number.
  if (params.hminSet) params.hmin *= factor;
  if (params.hmaxSet) params.hmax *= factor;
}

void scaleLocalLengths(ZEL5_Params& params, double factor) {
  for (ZEL5_LocalParam& local : std::span(params.localParams, params.npar)) {
    local.hmin *= factor;
    local.hmax *= factor;
    local.hausd *= factor;
  }
}

void scaleValuesAt(ZEL5_Sol& sol, int ip, double factor) {
  for (double& value : std::span(valuesAt(sol, ip), sol.size)) value *= factor;
}

void scaleUsedValues(const ZEL5_Mesh& mesh, ZEL5_Sol& sol, double factor) {
  for (const int ip : usedPoints(mesh)) scaleValuesAt(sol, ip, factor);
}

// Raising the stamp first makes all older marks stale, so the truncation takes the values of the
// points in use and gives the others hmax.
void stampUsedPoints(ZEL5_Mesh& mesh) {
  ++mesh.stamp;
  for (const int ip : usedPoints(mesh)) mesh.points[ip].stamp = mesh.stamp;
}

// A constant size, the sizes from the edges and a given map each settle the bounds later, in their own way.
bool needsDefaultBounds(const ZEL5_Params& params, const ZEL5_Sol* met) {
  return params.hsiz <= 0 && !params.optim && !isFilled(met);
}

// Every step that can refuse. They write the parameter block, but none of the tables that it points to.
bool prepareScaling(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_Sol* sol) {
  ZEL5_Params& params = mesh.params;
  // The order matters: the measurement sets delta, which the second test needs as a factor. That
  // test has to see the parameters before they are scaled, since it multiplies them itself.
  if (!ZEL5_boundingBox(&mesh) || !isScalable(mesh, met, sol, 1.0 / params.delta)) return false;
  scaleGlobalLengths(params, 1.0 / params.delta);
  if (needsDefaultBounds(params, met) && !ZEL5_Set_defaultTruncatureSizes(&mesh, params.hminSet, params.hmaxSet)) {
    reportError("ZEL5_scale_meshAndSol", "Exit program.\n");
    return false;
  }
  return true;
}

void reportUnexpectedSize(const char* routine, const ZEL5_Sol& met) {
  reportError(routine, "unexpected metric size (%d)\n", met.size);
}

}  // namespace

int ZEL5_boundingBox(ZEL5_Mesh* mesh) {
  if (!hasFiniteCoordinates(*mesh)) return 0;
  measureBox(*mesh);
  // Points that all coincide end here, before 1 / delta is taken.
  if (mesh->params.delta < kTiny) {
    reportError(__func__, "unable to scale mesh: Check that your mesh contains non-zero points and valid elements.\n");
    return 0;
  }
  // Finite coordinates can still be too far apart: from -1e308 to 1e308 the difference overflows
  // to infinity.
  if (std::isinf(mesh->params.delta)) {
    reportError(__func__, "unable to scale mesh: its extent is too large to be represented.\n");
    return 0;
  }
  return 1;
}

int ZEL5_scale_meshAndSol(ZEL5_Mesh* mesh, const ZEL5_Sol* met, ZEL5_Sol* sol, double* factor) {
  ZEL5_Params& params = mesh->params;
  // The copy is taken before prepareScaling writes to the block, and puts back the box, delta and
  // the bounds after a refusal. It copies the pointer to the local parameters but not their table,
  // which is why those are scaled only after success.
  if (const ZEL5_Params given = params; !prepareScaling(*mesh, met, sol)) {
    params = given;
    return 0;
  }

  const double s = *factor = 1.0 / params.delta;
  scaleLocalLengths(params, s);
  for (const int ip : usedPoints(*mesh)) {
    double* c = mesh->points[ip].c;
    for (int i = 0; i < mesh->dim; ++i) c[i] = s * (c[i] - params.bboxMin[i]);
  }
  if (isFilled(sol)) {
    for (int ip = 1; ip <= mesh->np; ++ip) scaleValuesAt(*sol, ip, s);
  }
  return 1;
}

int ZEL5_scale_scalarMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, double factor) {
  // Repeats the test of isScalable for callers that use this step on its own.
  if (!hasScalableSizes(*mesh, *met, factor)) return 0;
  stampUsedPoints(*mesh);
  scaleUsedValues(*mesh, *met, factor);
  return ZEL5_solTruncature_iso(mesh, met);
}

int ZEL5_scale_tensorMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, double factor) {
  stampUsedPoints(*mesh);
  scaleUsedValues(*mesh, *met, metricFactor(factor));
  return ZEL5_truncateAniFn(mesh, met);
}

int ZEL5_scaleMesh(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  double factor = 0;
  if (!ZEL5_scale_meshAndSol(mesh, met, sol, &factor)) return 0;
  if (!isFilled(met)) return 1;
  if (met->size == 1) return ZEL5_scale_scalarMetric(mesh, met, factor);
  if (holdsMetrics(*mesh, *met)) return ZEL5_scale_tensorMetric(mesh, met, factor);
  // The values are left unscaled, and the call still succeeds because the mesh itself has been
  // scaled.
  reportUnexpectedSize(__func__, *met);
  return 1;
}

int ZEL5_unscaleMesh(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  ZEL5_Params& params = mesh->params;
  // Kept in a variable because params.delta is set to 1 before the size map is scaled back.
  const double delta = params.delta;
  // Uses the corner before it is cleared below: with delta 4 and a corner at 10, the coordinate
  // 0.5 returns to 12.
  for (const int ip : usedPoints(*mesh)) {
    double* c = mesh->points[ip].c;
    for (int i = 0; i < mesh->dim; ++i) c[i] = delta * c[i] + params.bboxMin[i];
  }
  scaleGlobalLengths(params, delta);
  scaleLocalLengths(params, delta);
  // Bounds derived during the run are in units of the box and are dropped, so that the next run
  // derives its own.
  if (!params.hminSet) params.hmin = kUnset;
  if (!params.hmaxSet) params.hmax = kUnset;
  if (isFilled(sol)) scaleUsedValues(*mesh, *sol, delta);

  // A second unscaling then changes nothing.
  params.delta = 1;
  std::ranges::fill(params.bboxMin, 0.0);

  if (!isFilled(met)) return 1;
  if (met->type == ZEL5_Scalar || met->type == ZEL5_Tensor) {
    // Sizes grow with delta while metrics shrink with its square: for delta 10 a size of 0.1
    // becomes 1, and its metric value goes from 100 to 1.
    scaleUsedValues(*mesh, *met, met->type == ZEL5_Scalar ? delta : metricFactor(delta));
  } else {
    reportUnexpectedSize(__func__, *met);
  }
  return 1;
}
