/*
 * Cuts the mesh along a scalar level set and then remeshes the result. ZEL2D_zel2dls gives Run its
 * steps in order: checks, scaling, the cut, sizes, analysis, improvement and the quality report.
 * The steps share the mesh, the metric and the level set through Run, and each returns Exit::none
 * or a kind of failure. A phase may span steps: prepare opens the one that cut closes.
 */
#include "2d/levelset/discretisation.h"
#include "2d/run/steps.h"
#include "2d/topology/adjacency.h"
#include "2d/topology/folds.h"
#include "common/core/banner.h"
#include "common/core/messages.h"
#include "zel2d/common/hooks.h"
#include "zel2d/run.h"

using namespace zel;

namespace {

bool checkData(const Run& run) {
  // A missing level set is refused as one without values.
  if (!checkHasTrianglesAndValues(run) || !run.sol || !checkTablesHeld(run)) return false;
  if (run.sol->size != 1) return refuse("WRONG DATA TYPE.");
  if (!checkCount(run, *run.sol, "SOLUTION") || !checkOneSourceOfSizes(run) || !checkCount(run, run.met, "METRIC")) {
    return false;
  }
  if (run.met.np != 0 && run.met.size != 1 && run.met.size != 3) return refuse("WRONG DATA TYPE.");
  return run.mesh.nq == 0 || refuse("UNABLE TO HANDLE HYBRID MESHES IN ISOVALUE DISCRETIZATION MODE.");
}

Exit checkInput(Run& run) {
  if (!checkNotMotionMode(run.mesh, "ZEL2D_zel2dmov")) return Exit::fatal;
  run.beginInput();
  if (run.sol) run.sol->ver = run.mesh.ver;
  if (!checkData(run)) return Exit::fatal;
  run.endInput();
  return Exit::none;
}

Exit prepare(Run& run) {
  run.beginPhase("ISOSURFACE DISCRETIZATION");
  run.printCapacities();
  return run.scale();
}

Exit cut(Run& run) {
  ZEL5_Mesh& mesh = run.mesh;
  if (!ZEL2D_hashTria(&mesh)) return Exit::unscaledFatal;
  if (!isConsistent(run, false)) return Exit::unscaledFatal;
  if (!reportInputQuality(run) || !checkNoFolds(mesh)) return Exit::packed;
  // With optim the sizes come from the input's own edges, so they are taken before the cut changes
  // the mesh.
  if (mesh.params.optim && !ZEL5_sizeFromEdgesFn(&mesh, &run.met)) return Exit::packed;
  if (!ZEL2D_discretizeLevelSet(&mesh, run.sol, &run.met)) return Exit::packed;
  run.endPhase();
  return Exit::none;
}

// Opens the phase that analyseResult closes. A constant hsiz is applied only now, so that it is
// set on the mesh that the cut has left.
Exit chooseSizes(Run& run) {
  run.beginPhase("ANALYSIS");
  return run.mesh.params.hsiz > 0 && !ZEL2D_Set_constantSize(&run.mesh, &run.met) ? Exit::unscaledFatal : Exit::none;
}

Exit improve(Run& run) { return remesh(run, "MESH IMPROVEMENT"); }

}  // namespace

int ZEL2D_zel2dls(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met) {
  ZEL5_banner(mesh, kModule);
  if (!mesh->params.iso && !mesh->params.isosurf) {
    printOut("\n  ## WARNING: ISO MODE NOT PROVIDED: ENABLING ISOVALUE DISCRETIZATION MODE (-ls) \n");
    mesh->params.iso = 1;
  }
  return Run("ZEL2DLS", *mesh, met, ls)
      .perform({checkInput, prepare, cut, chooseSizes, analyseResult, improve, reportQuality});
}
