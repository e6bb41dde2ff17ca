/*
 * Moves the mesh by a displacement vector at each point and, if asked, remeshes it afterwards.
 * ZEL2D_zel2dmov hands over to runMotion when the motion library is there; otherwise its short
 * list of steps ends in a refusal. In runMotion the data are checked and scaled, the mesh is
 * analysed, and only then is it moved.
 */
#include "2d/run/motion_run.h"

#include <span>

#include "2d/motion/motion.h"
#include "2d/run/steps.h"
#include "2d/store/free_lists.h"
#include "2d/topology/adjacency.h"
#include "2d/topology/analysis.h"
#include "2d/topology/folds.h"
#include "common/core/banner.h"
#include "common/core/blocks.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "zel2d/run.h"

using namespace zel;

namespace {

constexpr const char* kTitle = "ZEL2DMOV";

// Without a displacement the motion is refused all the same.
Exit beginInput(Run& run) {
  run.beginInput();
  if (run.sol) run.sol->ver = run.mesh.ver;
  return Exit::none;
}

Exit refuseWithoutLibrary(Run&) {
  printErr("\n  ## ERROR: YOU NEED TO COMPILE WITH THE USE_VEKT CMake's FLAG SET TO ON TO USE THE RIGIDBODY MOVEMENT ");
  printErr("LIBRARY.\n");
  return Exit::fatal;
}

bool checkData(Run& run) {
  if (!checkHasTrianglesAndValues(run) || !checkTablesHeld(run)) return false;
  if (run.sol->size != 2) return refuse("LAGRANGIAN MOTION OPTION NEED A VECTOR DISPLACEMENT.");
  // A displacement with the wrong number of values does not end the run: its values are released
  // and the checks go on.
  if (!checkCount(run, *run.sol, "SOLUTION")) releaseValues(run.mesh, *run.sol);
  if (run.mesh.params.optim) return refuse("OPTIM OPTION UNAVAILABLE IN LAGRANGIAN MOVEMENT MODE.");
  if (run.mesh.params.hsiz > 0) return refuse("HSIZ OPTION UNAVAILABLE IN LAGRANGIAN MOVEMENT MODE.");
  return run.mesh.nq == 0 || refuse("UNABLE TO HANDLE HYBRID MESHES IN LAGRANGIAN MOVEMENT MODE.");
}

// Closes the input phase that beginInput opened, but only once the data have passed. The analysis
// phase begun here is closed by analyseInput.
Exit prepare(Run& run) {
  if (!checkData(run)) return Exit::fatal;
  run.endInput();
  run.beginPhase("ANALYSIS");
  return run.scale();
}

Exit analyseInput(Run& run) {
  if (!ZEL2D_hashTria(&run.mesh)) return Exit::unscaledFatal;
  if (!reportInputQuality(run) || !checkNoFolds(run.mesh)) return Exit::packed;
  if (!ZEL2D_analyseMesh(&run.mesh)) return Exit::unscaledFatal;
  if (!isConsistent(run, true)) return Exit::unscaledFatal;
  run.endPhase();
  return Exit::none;
}

void reportBlockingTrias(const ZEL5_Mesh& mesh, std::span<const int> trias) {
  printOut("\n  ## Warning: Unable to perform any movement (%zu intersecting triangles).\n", trias.size());
  if (mesh.params.verbosity <= 1) return;
  printOut("     List of invalid trias: ");
  for (const int k : trias) printOut("%d ", ZEL2D_packedTriaIndex(&mesh, k));
  printOut("\n\n");
}

Exit moveAndImprove(Run& run) {
  run.beginPhase("LAGRANGIAN MOTION");
  int* invalidTris = nullptr;
  const int result = moveMesh(&run.mesh, run.sol, &run.met, &invalidTris);
  // Takes over the array that moveMesh handed out, so that the early return below releases it too.
  const Scratch<int> owner(invalidTris);
  if (result == 0) return Exit::fatal;
  // A negative result is minus the number of blocking triangles: -3 means that invalidTris lists
  // three. Such a run is not a failure; it skips the remeshing and goes on to the quality report.
  if (result < 0) reportBlockingTrias(run.mesh, std::span(invalidTris, -result));
  run.endPhase();
  // With lag at 0 the mesh is moved but not remeshed.
  return result > 0 && run.mesh.params.lag > 0 ? remesh(run, "MESH IMPROVEMENT") : Exit::none;
}

}  // namespace

int zel::runMotion(ZEL5_Mesh& mesh, ZEL5_Sol& met, ZEL5_Sol& disp) {
  ZEL5_banner(&mesh, kModule);
  return Run(kTitle, mesh, &met, &disp).perform({beginInput, prepare, analyseInput, moveAndImprove, reportQuality});
}

int ZEL2D_zel2dmov(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* disp) {
  if (kHasMotionLibrary) return runMotion(*mesh, *met, *disp);
  ZEL5_banner(mesh, kModule);
  return Run(kTitle, *mesh, met, disp).perform({beginInput, refuseWithoutLibrary});
}
