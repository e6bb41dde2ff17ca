/*
 * Holds the checks and steps from which the run entries build their lists. The checks print their
 * reason and return false, and leave it to the caller to choose the exit. The steps take the Run
 * and return an Exit, so that they can stand in the list given to perform. Those that close a
 * phase do so only on success.
 */
#include "2d/run/steps.h"

#include "2d/remesh/driver.h"
#include "2d/topology/analysis.h"
#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "zel2d/common/hooks.h"

namespace zel {
namespace {

bool holdsTable(const char* owner, int count, const char* entities, const void* table) {
  if (count == 0 || table) return true;
  printOut(
      "\n  ## ERROR: THE %s COUNTS %d %s BUT HOLDS NO TABLE OF THEM: SIZE IT AGAIN AFTER "
      "ZEL2D_Free_structures.\n",
      owner, count, entities);
  return false;
}

}  // namespace

// The constant result lets a check end in "return refuse(...)" or "condition || refuse(...)".
bool refuse(const char* reason) {
  printOut("\n  ## ERROR: %s\n", reason);
  return false;
}

bool checkNotLevelSetMode(const ZEL5_Mesh& mesh, const char* connective, const char* entry) {
  if (!mesh.params.iso && !mesh.params.isosurf) return true;
  printOut("\n  ## ERROR: LEVEL-SET DISCRETISATION UNAVAILABLE (ZEL2D_IPARAM_iso %s ZEL2D_IPARAM_isosurf ):\n",
           connective);
  printOut("          YOU MUST CALL THE %s FUNCTION TO USE THIS OPTION.\n", entry);
  return false;
}

bool checkNotMotionMode(const ZEL5_Mesh& mesh, const char* entry) {
  // Only a negative lag means that no motion is wanted; 0 already counts as motion mode.
  if (mesh.params.lag < 0) return true;
  refuse("LAGRANGIAN MODE UNAVAILABLE (ZEL2D_IPARAM_lag):");
  printOut("            YOU MUST CALL THE %s FUNCTION TO MOVE A RIGIDBODY.\n", entry);
  return false;
}

// Compares the sources in pairs and reports the first clash only: with a metric, optim and hsiz
// all present, the message is about the metric and optim. Having none of them is accepted.
bool checkOneSourceOfSizes(const Run& run) {
  const bool metric = run.met.np != 0, optim = run.mesh.params.optim, constant = run.mesh.params.hsiz > 0;
  if (metric && optim) return refuse("MISMATCH OPTIONS: OPTIM OPTION CAN NOT BE USED WITH AN INPUT METRIC.");
  if (metric && constant) return refuse("MISMATCH OPTIONS: HSIZ OPTION CAN NOT BE USED WITH AN INPUT METRIC.");
  if (optim && constant) return refuse("MISMATCH OPTIONS: HSIZ AND OPTIM OPTIONS CAN NOT BE USED TOGETHER.");
  return true;
}

// Stricter than checkCount about the type: even a metric without values must have size 1 or 3.
bool checkMetricFitsMesh(const Run& run) {
  if (run.met.np != 0 && run.met.np != run.mesh.np) {
    printOut("\n  ## WARNING: WRONG SOLUTION NUMBER : %d != %d\n", run.met.np, run.mesh.np);
    return false;
  }
  if (run.met.size != 1 && run.met.size != 3) {
    printErr("\n  ## ERROR: WRONG DATA TYPE.\n");
    return false;
  }
  return true;
}

// Stops at the first table that is absent, so one message is printed at most. The solution is not
// looked at here; checkHasTrianglesAndValues asks for its values.
bool checkTablesHeld(const Run& run) {
  const ZEL5_Mesh& mesh = run.mesh;
  return holdsTable("MESH", mesh.np, "POINTS", mesh.points) && holdsTable("MESH", mesh.nt, "TRIANGLES", mesh.trias) &&
         holdsTable("MESH", mesh.nq, "QUADRILATERALS", mesh.quads) &&
         holdsTable("MESH", mesh.na, "EDGES", mesh.edges) && holdsTable("METRIC", run.met.np, "VALUES", run.met.values);
}

bool checkHasTrianglesAndValues(const Run& run) {
  if (run.mesh.nt == 0) return refuse("NO TRIANGLES IN THE MESH ");
  return hasValues(run.sol) || refuse("A VALID SOLUTION FILE IS NEEDED ");
}

// Whether a mismatch is fatal is the caller's choice: the level-set run refuses the data, while
// the motion run drops the displacement and carries on.
bool checkCount(const Run& run, const ZEL5_Sol& sol, const char* what) {
  if (sol.np == 0 || sol.np == run.mesh.np) return true;
  printOut("\n  ## WARNING: WRONG %s NUMBER. IGNORED\n", what);
  return false;
}

bool reportInputQuality(Run& run) {
  const int verbosity = run.mesh.params.verbosity;
  // Only 0 and -1 skip the report, and then the check passes; at -2 it is still made and can fail.
  return verbosity == 0 || verbosity == -1 || ZEL2D_outqua(&run.mesh, &run.met);
}

// Outside debug mode the answer is true without a look at the mesh. Callers pass analysed as false
// before ZEL2D_analyseMesh has run, and as true after it.
bool isConsistent(Run& run, bool analysed) {
  return !run.mesh.params.debug || ZEL5_meshCheckFn(&run.mesh, 1, analysed);
}

Exit analyseResult(Run& run) {
  if (!ZEL2D_analyseMesh(&run.mesh)) return Exit::packed;
  if (!isConsistent(run, true)) return Exit::unscaledFatal;
  run.endPhase();
  return Exit::none;
}

Exit remesh(Run& run, const char* phaseName) {
  run.beginPhase(phaseName);
  if (!ZEL2D_adaptDriver(&run.mesh, &run.met)) return Exit::packed;
  run.endPhase();
  return Exit::none;
}

Exit reportQuality(Run& run) { return ZEL2D_outqua(&run.mesh, &run.met) ? Exit::none : Exit::packed; }

void reportLengths(Run& run) {
  if (isFilled(&run.met)) ZEL2D_edgeLengthStats(&run.mesh, &run.met);
}

Exit reportFinalLengths(Run& run) {
  // The report starts at a loudness of 5, and the step succeeds whether or not it is made.
  if (loudness(run.mesh) > 4) reportLengths(run);
  return Exit::none;
}

}  // namespace zel
