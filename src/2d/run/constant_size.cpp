/*
 * Fills the metric with one constant size, in tensor or scalar layout by params.aniso, and stores
 * that size in hsiz.
 */
#include "common/metric/bounds.h"
#include "zel2d/run.h"
#include "zel2d/solution.h"

int ZEL2D_Set_constantSize(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  if (!ZEL2D_Set_solSize(mesh, met, ZEL5_Vertex, mesh->np, mesh->params.aniso ? ZEL5_Tensor : ZEL5_Scalar)) return 0;
  double size = 0;
  if (!ZEL5_Compute_constantSize(mesh, met, &size)) return 0;
  mesh->params.hsiz = size;
  ZEL5_fillConstantMetric(mesh, met, size);
  return 1;
}
