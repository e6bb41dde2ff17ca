/*
 * Takes a mesh through the remeshing stages in a fixed order: a geometric mesh, a size map defined
 * and graded on it, a coarse adaptation to that map, then finer adaptation with smoothing. Each
 * stage works in place on the same mesh and metric and relies on the one before. The two loops
 * repeat passes of splits, collapses and swaps, and use the counts of each pass to decide when to
 * stop. A failed stage ends the run with 0, and the last loop has no failure to report.
 */
#include "2d/remesh/driver.h"

#include <algorithm>
#include <cstdlib>

#include "2d/operators/check_kind.h"
#include "2d/remesh/edge_analysis.h"
#include "2d/remesh/passes.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/metric/gradation.h"
#include "zel2d/adjacency.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// The limit of both loops, the coarse one and the fine one.
constexpr int kMaxPasses = 5;
constexpr int kFinalMovePasses = 5;

// Above this level of verbosity each pass of a loop has its line; up to it, the loop has one for all.
constexpr int kLoopReportLevel = 4;

// The operations of one pass, or of a whole loop.
struct Work {
  // A fresh one counts each pass, for the stopping tests; a second adds them up for the report.
  int splits = 0, collapses = 0, swaps = 0, moves = 0;

  void add(const Work& other) {
    splits += other.splits;
    collapses += other.collapses;
    swaps += other.swaps;
    moves += other.moves;
  }
  bool changedPointCount() const { return splits > 0 || collapses > 0; }
  bool changedAnything() const { return changedPointCount() || swaps > 0 || moves > 0; }
  // With 100 splits and 95 collapses it is 5, which is balanced at a tolerance of 0.1 because 5 <
  // 10. The comparison is strict, so a pass without splits or collapses does not count as
  // balanced.
  int imbalance() const { return std::abs(collapses - splits); }
  // Splits and collapses that undo each other show that the loop has reached what it can.
  bool isBalanced(double tolerance) const { return imbalance() < tolerance * std::max(collapses, splits); }
};

// passesBefore starts at 0, so this can hold from the fifth pass on.
bool analysisHasSettled(const Work& pass, int passesBefore) { return passesBefore > 3 && pass.isBalanced(0.1); }

// 9 splits with 7 collapses end the loop in any pass; 9 with 6 do not, as the difference is 3. A
// pass without splits and collapses ends it too, however many swaps and moves it made.
bool adaptationHasSettled(const Work& pass, int passesBefore) {
  return (pass.splits < 10 && pass.imbalance() < 3) || (passesBefore > 3 && pass.isBalanced(0.3));
}

// Leaves the line open, so the caller has to finish it.
void printCounts(const Work& work) {
  printOut("     %8d splitted, %8d collapsed, %8d swapped", work.splits, work.collapses, work.swaps);
}

// The split patterns do not keep the adjacency; it is released first, which leaves them its memory.
bool splitAndCollapse(ZEL5_Mesh& mesh, ZEL5_Sol* met, int checkKind, Work& pass) {
  releaseTable(mesh, mesh.adja);
  pass.splits = ZEL2D_anaelt(&mesh, met, checkKind);
  // A negative count is a failure, not an amount of work. The caller then returns without adding
  // this pass to its total.
  if (pass.splits < 0) {
    printErr("  ## Unable to complete surface mesh. Exit program.\n");
    return false;
  }
  // Rebuilds the adjacency released above; the swaps that follow in the loop read neighbours from
  // it. When insertion is off, this function is not called and the existing adjacency stays.
  if (!ZEL2D_hashTria(&mesh)) {
    printOut("  ## Hashing problem. Exit program.\n");
    return false;
  }
  pass.collapses = ZEL2D_anaCollapse(&mesh, met, checkKind);
  return true;
}

// Swaps and moves come last, so they work on the points that this pass has left.
Work adaptOnce(ZEL5_Mesh& mesh, ZEL5_Sol* met) {
  Work pass;
  if (!mesh.params.noinsert) {
    pass.splits = ZEL2D_adpspl(&mesh, met);
    pass.collapses = ZEL2D_adpcol(&mesh, met);
  }
  if (!mesh.params.noswap) pass.swaps = ZEL2D_swpmsh(&mesh, met, kMetricCheck);
  if (!mesh.params.nomove) pass.moves = ZEL2D_movtri(&mesh, met, 1, 0);
  return pass;
}

// An environment variable ends the run after a stage, so that its mesh can be looked at.
bool stopsAfter(const char* stage, const char* variable) {
  // Being set is enough; the value is not read, so an empty one stops the run as well.
  if (!std::getenv(variable)) return false;
  printOut("  ## WARNING: EXIT AFTER %s. (%s env variable is exported).\n", stage, variable);
  return true;
}

// A value of 0 or less turns off its step. Only the first step can make this fail; the result of
// the second is not looked at.
bool gradeSizes(ZEL5_Mesh& mesh, ZEL5_Sol* met) {
  ZEL5_printGradationInfo(&mesh);
  if (mesh.params.hgrad > 0.0 && !ZEL5_gradationFn(&mesh, met)) return false;
  if (mesh.params.hgradreq > 0.0) ZEL5_gradRequiredFn(&mesh, met);
  return true;
}

// Returns 0 so that a caller can report and leave in one statement.
int fail(const char* message) {
  printErr("  ## %s\n", message);
  return 0;
}

}  // namespace

int ZEL2D_anatri(ZEL5_Mesh* mesh, ZEL5_Sol* met, int checkKind) {
  const ZEL5_Params& params = mesh->params;
  Work total;
  int passes = 0;
  while (passes < kMaxPasses) {
    Work pass;
    // After a failure the adjacency may be missing, so the loop must not go on to the swaps.
    if (!params.noinsert && !splitAndCollapse(*mesh, met, checkKind, pass)) return 0;
    if (!params.noswap) pass.swaps = ZEL2D_swpmsh(mesh, met, checkKind);
    total.add(pass);
    if (isTalkative(*mesh, kLoopReportLevel) && pass.changedPointCount()) {
      printCounts(pass);
      printOut("\n");
    }
    // The order matters for the printed count: a settled pass leaves before it is counted, while a
    // pass that changes nothing is counted and then ends the loop. An empty third pass gives 3.
    if (analysisHasSettled(pass, passes)) break;
    ++passes;
    if (!pass.changedAnything()) break;
  }

  // Up to the report level the passes print nothing, and this line stands for them all; debug asks
  // for it at higher levels too.
  if (params.verbosity > 0 && (params.verbosity <= kLoopReportLevel || params.debug) && total.changedPointCount()) {
    printCounts(total);
    printOut(", %d iter.\n", passes);
  }
  return 1;
}

int ZEL2D_adaptLoop(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  const ZEL5_Params& params = mesh->params;
  Work total;
  int passes = 0;
  for (; passes < kMaxPasses; ++passes) {
    const Work pass = adaptOnce(*mesh, met);
    total.add(pass);
    if (isTalkative(*mesh, kLoopReportLevel) && pass.changedAnything()) {
      printCounts(pass);
      printOut(", %8d moved\n", pass.moves);
    }
    // Leaving here skips the increment, so passes then holds the number of passes before the last
    // one.
    if (adaptationHasSettled(pass, passes)) break;
  }
  // Smoothing comes once more after the loop, when no later split or collapse can disturb it.
  if (!params.nomove) total.moves += ZEL2D_movtri(mesh, met, kFinalMovePasses, 1);

  // Swaps and moves alone do not bring out this line.
  if (params.verbosity > 0 && params.verbosity <= kLoopReportLevel && total.changedPointCount()) {
    printCounts(total);
    printOut(", %8d moved, %d iter. \n", total.moves, passes);
  }
  return 1;
}

// The size map needs the mesh of the geometric stage, and must be graded before the second
// analysis, which measures lengths in it. A stop asked for by the environment returns 1 like a
// full run, with the mesh as that stage left it.
int ZEL2D_adaptDriver(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  if (isTalkative(*mesh, kLoopReportLevel)) printOut("  ** GEOMETRIC MESH\n");
  if (!ZEL2D_anatri(mesh, met, kGeometricCheck)) return fail("Unable to split mesh-> Exiting.");
  if (stopsAfter("ANATRI-1", "ZEL_SAVE_ANATRI1")) return 1;

  if (isTalkative(*mesh, kLoopReportLevel)) printOut("  ** COMPUTATIONAL MESH\n");
  if (!ZEL5_sizeMapFn(mesh, met)) return fail("Metric undefined. Exit program.");
  if (stopsAfter("DEFSIZ", "ZEL_SAVE_DEFSIZ")) return 1;

  if (!gradeSizes(*mesh, met)) return fail("Gradation problem. Exit program.");
  if (stopsAfter("GRADSIZ", "ZEL_SAVE_GRADSIZ")) return 1;

  if (!ZEL2D_anatri(mesh, met, kMetricCheck)) return fail("Unable to proceed adaptation. Exit program.");
  if (stopsAfter("ANATRI-2", "ZEL_SAVE_ANATRI2")) return 1;

  return ZEL2D_adaptLoop(mesh, met);
}
