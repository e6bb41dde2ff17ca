/*
 * Points the global hooks at their 2D implementations. The common ones are fixed, while the metric
 * ones are switched together between isotropic and anisotropic, so that lengths, qualities,
 * gradation and interpolation agree on the layout of the metric.
 */
#include "2d/run/hook_binding.h"

#include "2d/sizing/gradation.h"
#include "2d/sizing/interpolation.h"
#include "2d/sizing/size_map.h"
#include "2d/sizing/sizes_from_edges.h"
#include "2d/store/free_lists.h"
#include "2d/topology/consistency.h"
#include "2d/topology/quality.h"
#include "common/metric/gradation.h"
#include "common/metric/size_map.h"
#include "common/metric/truncation.h"
#include "zel2d/common/hooks.h"

void ZEL2D_bindCommonHooks() {
  ZEL5_meshCheckFn = ZEL5_zel2dChkmsh;
  ZEL5_gradEdgeFn = ZEL2D_gradEdge_ani;
  ZEL5_gradEdgeReqFn = ZEL2D_gradEdgeReq_ani;
  ZEL5_truncateAniFn = ZEL5_2dSolTruncature_ani;
  ZEL5_pointOrdinalFn = ZEL2D_packedPointIndex;
  ZEL5_triaOrdinalFn = ZEL2D_packedTriaIndex;
}

void ZEL2D_bindMetricHooks(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  // Either the parameter or a tensor metric is enough, and the answer is written back for later
  // steps to read.
  const bool aniso = mesh->params.aniso || (met && met->size == 3);
  mesh->params.aniso = aniso;
  // Only a metric without values can simply be relabelled. One that holds scalar sizes keeps its
  // size of 1 here, and Run::scale converts its values.
  if (aniso && met && !met->values) {
    met->size = 3;
    met->type = ZEL5_Tensor;
  }
  ZEL5_sizeMapFn = aniso ? ZEL2D_defsiz_ani : ZEL2D_defsiz_iso;
  ZEL5_interpMetricFn = aniso ? ZEL2D_intmet_ani : ZEL2D_intmet_iso;
  ZEL5_edgeLengthFn = aniso ? ZEL2D_lencurv_ani : ZEL2D_lencurv_iso;
  ZEL5_gradRequiredFn = aniso ? ZEL5_gradationReq_ani : ZEL5_gradationReq_iso;
  ZEL5_qualityFn = aniso ? ZEL2D_quality_ani : ZEL2D_quality_iso;
  ZEL5_gradationFn = aniso ? lissmet_ani : ZEL5_gradation_iso;
  ZEL5_sizeFromEdgesFn = aniso ? ZEL2D_doSol_ani : ZEL2D_doSol_iso;
  ZEL5_requiredSizesFn = aniso ? ZEL5_setRequiredSizes_ani : ZEL5_setRequiredSizes_iso;
}
