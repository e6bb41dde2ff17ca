/*
 * Verifies which routines the global function pointers hold at each stage of a program. Creating a
 * model binds the hooks that do not depend on the metric, and a run binds the metric ones to their
 * isotropic or anisotropic version. The hooks are process-wide state, so the test clears them
 * first and then follows one model through creation, an anisotropic run and an isotropic run.
 */
#include "zel2d/common/hooks.h"

#include <type_traits>
#include <vector>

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
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::Each;

// 0 when the hook holds the isotropic routine, 1 the anisotropic one, -1 anything else.
template <class Fn>
int modeOf(Fn hook, std::type_identity_t<Fn> iso, std::type_identity_t<Fn> ani) {
  // A null hook also gives -1, which is how the test recognises metric hooks that are still
  // unbound.
  return hook == iso ? 0 : hook == ani ? 1 : -1;
}

// One mode for each metric hook. Comparing them all with a single value reveals a hook left behind
// in the other mode.
std::vector<int> metricModes() {
  return {modeOf(ZEL5_sizeMapFn, ZEL2D_defsiz_iso, ZEL2D_defsiz_ani),
          modeOf(ZEL5_interpMetricFn, ZEL2D_intmet_iso, ZEL2D_intmet_ani),
          modeOf(ZEL5_edgeLengthFn, ZEL2D_lencurv_iso, ZEL2D_lencurv_ani),
          modeOf(ZEL5_gradRequiredFn, ZEL5_gradationReq_iso, ZEL5_gradationReq_ani),
          modeOf(ZEL5_qualityFn, ZEL2D_quality_iso, ZEL2D_quality_ani),
          modeOf(ZEL5_gradationFn, ZEL5_gradation_iso, lissmet_ani),
          modeOf(ZEL5_sizeFromEdgesFn, ZEL2D_doSol_iso, ZEL2D_doSol_ani),
          modeOf(ZEL5_requiredSizesFn, ZEL5_setRequiredSizes_iso, ZEL5_setRequiredSizes_ani)};
}

bool areCommonHooksBound() {
  // These bindings must be the same in both modes, even for the routines with an anisotropic name.
  return ZEL5_meshCheckFn == ZEL5_zel2dChkmsh && ZEL5_triaOrdinalFn == ZEL2D_packedTriaIndex &&
         ZEL5_pointOrdinalFn == ZEL2D_packedPointIndex && ZEL5_gradEdgeFn == ZEL2D_gradEdge_ani &&
         ZEL5_gradEdgeReqFn == ZEL2D_gradEdgeReq_ani && ZEL5_truncateAniFn == ZEL5_2dSolTruncature_ani;
}

template <class... Hook>
void clear(Hook&... hooks) {
  ((hooks = nullptr), ...);
}

// As the process starts: every hook is null. The tests of a program may also share one process.
void clearHooks() {
  clear(ZEL5_sizeMapFn, ZEL5_interpMetricFn, ZEL5_edgeLengthFn, ZEL5_gradRequiredFn, ZEL5_qualityFn, ZEL5_gradationFn,
        ZEL5_sizeFromEdgesFn, ZEL5_requiredSizesFn, ZEL5_meshCheckFn, ZEL5_triaOrdinalFn, ZEL5_pointOrdinalFn,
        ZEL5_gradEdgeFn, ZEL5_gradEdgeReqFn, ZEL5_truncateAniFn, ZEL5_resetRefsFn, ZEL5_setRefsFn, ZEL5_snapValuesFn,
        ZEL5_bezierPatchFn);
}

TEST(Hooks, AreBoundAtCreationAndFollowTheModeOfEachRun) {
  // Has to come before the model is created, as creation binds the common hooks and clearing later
  // would erase them.
  clearHooks();
  Model model(grid(2));
  EXPECT_TRUE(areCommonHooksBound());
  EXPECT_THAT(metricModes(), Each(-1)) << "only a run binds the metric hooks";

  ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_anisotropy, 1));
  ASSERT_EQ(outcomeOf([&] { return ZEL2D_zel2dlib(model.mesh, model.met); }).result, ZEL5_STATUS_OK);
  EXPECT_THAT(metricModes(), Each(1));

  // Drops the sizes of the anisotropic run before the mode changes, so that the next run does not
  // start from them.
  ZEL2D_Reset_solution(model.mesh, model.met);
  ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_anisotropy, 0));
  ASSERT_EQ(outcomeOf([&] { return ZEL2D_zel2dlib(model.mesh, model.met); }).result, ZEL5_STATUS_OK);
  // The second run must replace the pointers and not keep those of the first.
  EXPECT_THAT(metricModes(), Each(0));
  EXPECT_TRUE(areCommonHooksBound());
  // Neither creation nor the two runs bind these four, so they are still null from the clearing
  // above.
  EXPECT_FALSE(ZEL5_resetRefsFn || ZEL5_setRefsFn || ZEL5_snapValuesFn || ZEL5_bezierPatchFn);
}

}  // namespace
}  // namespace zel::test
