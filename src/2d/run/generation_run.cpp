/*
 * Fills a mesh that has boundaries but no triangles, then improves the result as a remeshing
 * would. The steps run in order until one asks for an exit: the tables are allocated and the mesh
 * scaled, the triangulation is built, and only then are sizes chosen, since they may be derived
 * from the edges it made.
 */
#include "2d/generate/generation.h"
#include "2d/run/steps.h"
#include "2d/store/capacities.h"
#include "2d/topology/adjacency.h"
#include "common/core/banner.h"
#include "common/metric/bounds.h"
#include "zel2d/common/hooks.h"
#include "zel2d/run.h"

using namespace zel;

namespace {

Exit checkInput(Run& run) {
  if (run.mesh.nt != 0) {
    refuse("YOUR MESH CONTAINS ALREADY TRIANGLES.\n THE MESH GENERATION OPTION IS UNAVAILABLE.");
    return Exit::fatal;
  }
  if (!checkNotLevelSetMode(run.mesh, "||", "ZEL2D_ZEL2DLS") || !checkNotMotionMode(run.mesh, "ZEL2D_ZEL2DMOV") ||
      !checkTablesHeld(run) || !checkOneSourceOfSizes(run)) {
    return Exit::fatal;
  }
  run.beginInput();
  if (!checkMetricFitsMesh(run)) return Exit::fatal;
  run.endInput();
  run.printCapacities();
  return Exit::none;
}

Exit prepare(Run& run) {
  // Allocated before the scaling, so that a failure can leave by Exit::fatal with no coordinates
  // to restore.
  if (!ZEL2D_allocGenerationTables(&run.mesh)) return Exit::fatal;
  run.beginPhase("MESH GENERATION");
  return run.scale();
}

Exit triangulate(Run& run) {
  ZEL5_Mesh& mesh = run.mesh;
  if (!isConsistent(run, false)) return Exit::unscaledFatal;
  if (!allocateAdjacency(mesh)) return Exit::unscaledFatal;
  if (!ZEL2D_zel2d2(&mesh, &run.met)) return Exit::packed;
  run.endPhase();
  return Exit::none;
}

Exit chooseSizes(Run& run) {
  run.beginPhase("ANALYSIS");
  const ZEL5_Params& params = run.mesh.params;
  // Sizes measured from the edges take precedence over a constant size, and the default bounds
  // serve when neither is asked for. On success the phase begun above is still open when this step
  // returns.
  if (params.optim) return ZEL5_sizeFromEdgesFn(&run.mesh, &run.met) ? Exit::none : Exit::packed;
  if (params.hsiz > 0) return ZEL2D_Set_constantSize(&run.mesh, &run.met) ? Exit::none : Exit::unscaledFatal;
  return ZEL5_Set_defaultTruncatureSizes(&run.mesh, params.hmin > 0, params.hmax > 0) ? Exit::none : Exit::packed;
}

Exit improve(Run& run) {
  return remesh(run, run.met.size >= 3 ? "MESH IMPROVEMENT (ANISOTROPIC)" : "MESH IMPROVEMENT (ISOTROPIC)");
}

}  // namespace

int ZEL2D_zel2dmesh(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  ZEL5_banner(mesh, kModule);
  return Run("ZEL2DMESH", *mesh, met)
      .perform(
          {checkInput, prepare, triangulate, chooseSizes, analyseResult, improve, reportQuality, reportFinalLengths});
}
