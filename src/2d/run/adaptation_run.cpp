/*
 * Remeshes a mesh that already has triangles. The entry hands a Run an ordered list of steps; the
 * first one to return something other than Exit::none ends the run, and that value fixes both the
 * status and the state in which the mesh is left. The input is checked in the caller's
 * coordinates, while the analysis and the remeshing work in the unit box.
 */
#include "2d/run/steps.h"
#include "2d/topology/analysis.h"
#include "2d/topology/folds.h"
#include "2d/topology/packing.h"
#include "common/core/banner.h"
#include "common/core/messages.h"
#include "zel2d/common/hooks.h"
#include "zel2d/run.h"

using namespace zel;

namespace {

Exit checkInput(Run& run) {
  if (run.mesh.nt == 0) {
    refuse("NO TRIANGLES IN THE MESH. ");
    printOut("          To generate a mesh from boundaries call the ZEL2D_zel2dmesh function\n.");
    return Exit::fatal;
  }
  if (!checkNotLevelSetMode(run.mesh, "or", "ZEL2D_zel2dls") || !checkNotMotionMode(run.mesh, "ZEL2D_zel2dmov")) {
    return Exit::fatal;
  }
  run.beginInput();
  if (!checkTablesHeld(run) || !checkMetricFitsMesh(run) || !checkOneSourceOfSizes(run)) return Exit::fatal;
  run.endInput();
  run.printCapacities();
  return Exit::none;
}

Exit prepare(Run& run) {
  run.beginPhase("DATA ANALYSIS");
  ZEL2D_keepOnlyDomain(&run.mesh, run.mesh.params.nsd);
  return run.scale();
}

Exit analyseInput(Run& run) {
  ZEL5_Mesh& mesh = run.mesh;
  // The mesh is scaled by now, so each failure here picks an exit that scales it back; Exit::fatal
  // would leave it in the unit box.
  if (mesh.params.optim && !ZEL5_sizeFromEdgesFn(&mesh, &run.met)) return Exit::unscaledFatal;
  if (mesh.params.hsiz > 0 && !ZEL2D_Set_constantSize(&mesh, &run.met)) return Exit::unscaledFatal;
  if (!reportInputQuality(run) || !ZEL2D_analyseMesh(&mesh)) return Exit::unscaled;
  if (!checkNoFolds(mesh)) return Exit::packed;
  if (!isConsistent(run, false)) return Exit::unscaledFatal;
  if (mesh.params.verbosity > 1) reportLengths(run);
  run.endPhase();
  return Exit::none;
}

Exit adapt(Run& run) { return remesh(run, run.met.size >= 3 ? "ANISOTROPIC MESHING" : "ISOTROPIC MESHING"); }

}  // namespace

int ZEL2D_zel2dlib(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  ZEL5_banner(mesh, kModule);
  Run run("ZEL2DLIB", *mesh, met);
  run.announcePackingBeforeUnscaling();
  return run.perform({checkInput, prepare, analyseInput, adapt, reportQuality, reportFinalLengths});
}
