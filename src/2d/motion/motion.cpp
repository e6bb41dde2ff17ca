/*
 * Carries a mesh along a displacement in cycles of steps. Each step asks a bisection how much of
 * the remaining displacement the triangles can take, moves the points by that much and, if lag is
 * positive, repairs the mesh. One Motion holds what the steps share. The marks of the triangles
 * link moving to repairing: the mover writes the number of the step into those it degrades, and
 * the repairs work on those that bear it. A motion that never got going ends with a list of the
 * triangles in the way.
 */
#include "2d/motion/motion.h"

#include <utility>

#include "2d/motion/repairs.h"
#include "2d/motion/steps.h"
#include "2d/topology/analysis.h"
#include "2d/topology/normals.h"
#include "common/algebra/vec2.h"
#include "common/core/blocks.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

constexpr int kMostCycles = 10;
constexpr int kMostStepsInCycle = 100;
constexpr int kRepairRounds = 5;
constexpr double kSwapRatio = 1.1;

// The bounds of the repairs, in mean edge lengths.
constexpr double kShortEdge = 0.3;
constexpr double kLongEdge = 2.0;

// The reference of the sides of the body that moves.
constexpr int kBodyRef = 10;

struct Repairs {
  int splits = 0, collapses = 0, swaps = 0, moves = 0;

  // A negative count is a failure, and repairOnce gives up before it is added, so it cannot cancel
  // out other repairs here.
  bool any() const { return splits + collapses + swaps + moves > 0; }
  void add(const Repairs& more) {
    splits += more.splits;
    collapses += more.collapses;
    swaps += more.swaps;
    moves += more.moves;
  }
};

struct Motion {
  ZEL5_Mesh& mesh;
  ZEL5_Sol& disp;
  ZEL5_Sol& met;
  double realised = 0;      // the fraction of the displacement that has been applied
  int16_t blockedStep = 0;  // the smallest step that failed, when none is possible
  Repairs repairs = {};
};

// A cycle is the last when the displacement is used up, or when not even its first step was
// possible.
enum class Cycle { last, notLast, failed };

void printRepairs(const Repairs& repairs) {
  printOut(" %d edges splitted, %d vertices collapsed, %d elements swapped, %d vertices moved.\n", repairs.splits,
           repairs.collapses, repairs.swaps, repairs.moves);
}

void printRealised(const Motion& motion) { printOut("   ---> Realized displacement: %f\n", motion.realised); }

bool fail(const char* text) {
  printErr("%s", text);
  return false;
}

// With lag = 1 only swaps and moves run. Splits and collapses need a larger lag, and noinsert
// turns them off.
bool repairOnce(Motion& motion, int step, Repairs& done) {
  ZEL5_Mesh* mesh = &motion.mesh;
  const ZEL5_Params& params = mesh->params;
  if (params.lag > 1 && !params.noinsert) {
    int warn = 0;
    done.splits = ZEL2D_spllag(mesh, &motion.disp, &motion.met, step, &warn);
    if (done.splits < 0) return fail("\n  ## Problem in spllag. Exiting.\n");
    done.collapses = ZEL2D_coltetlag(mesh, &motion.met, step);
    if (done.collapses < 0) return fail("\n  ## Problem in coltetlag. Exiting.\n");
  }
  if (!params.noswap) done.swaps = ZEL2D_swapeltlag(mesh, &motion.met, kSwapRatio, step);
  if (done.swaps < 0) return fail("  ## Problem in swapeltlag. Exiting.\n");
  if (!params.nomove) done.moves = ZEL2D_moveltlag(mesh, &motion.met, step);
  return done.moves >= 0 || fail("  ## Problem in moveltlag. Exiting.\n");
}

bool repair(Motion& motion, int step) {
  Repairs inStep;
  for (int round = 0; round < kRepairRounds; ++round) {
    Repairs inRound;
    if (!repairOnce(motion, step, inRound)) return false;
    if (isTalkative(motion.mesh, 4) && inRound.any()) printRepairs(inRound);
    inStep.add(inRound);
  }
  if (loudness(motion.mesh) == 4 && inStep.any()) printRepairs(inStep);
  motion.repairs.add(inStep);
  return true;
}

bool advance(Motion& motion, int16_t t, int step) {
  if (!ZEL2D_moveMeshFraction(&motion.mesh, &motion.disp, t, step)) return fail("\n  ** Impossible motion\n");
  // Each step is a fraction of what is left, not of the whole, because the mover shrinks the
  // displacement as it goes. Two steps of one half bring this from 0 to 0.5, then to 0.75.
  motion.realised += fractionOf(t) * (1 - motion.realised);
  if (isTalkative(motion.mesh, 3)) printRealised(motion);
  return motion.mesh.params.lag <= 0 || repair(motion, step);
}

// A cycle that gets stuck is worth another, whose first step repairs more of the mesh, unless it could not even start.
Cycle runCycle(Motion& motion) {
  // Steps are numbered from 0 in each cycle, so a triangle marked 3 in one cycle, and not marked
  // since, is repaired again at step 3 of the next.
  for (int step = 0; step < kMostStepsInCycle; ++step) {
    const int16_t t =
        ZEL2D_bisectDisplacement(&motion.mesh, &motion.disp, &motion.blockedStep, kWholeStep, ZEL2D_countInvalidTrias);
    if (t == 0) {
      if (isTalkative(motion.mesh, 4)) printErr("\n   *** Stop: impossible to proceed further\n");
      return step == 0 ? Cycle::last : Cycle::notLast;
    }
    if (!advance(motion, t, step)) return Cycle::failed;
    if (t == kWholeStep) return Cycle::last;
  }
  return Cycle::notLast;
}

bool runCycles(Motion& motion) {
  const ZEL5_Params& params = motion.mesh.params;
  Cycle cycle = Cycle::notLast;
  for (int count = 0; count < kMostCycles && cycle == Cycle::notLast; ++count) {
    cycle = runCycle(motion);
    if (cycle == Cycle::failed) return false;
    if (params.verbosity == 2 || params.verbosity == 3) printRealised(motion);
    if (loudness(motion.mesh) > 2 && params.lag != 0) printRepairs(motion.repairs);
  }
  return true;
}

// The splits and collapses read their bounds from the parameters, so these are replaced during the
// motion and put back even after a failure. A mean length of 0.1 gives hmin = 0.03 and hmax = 0.2.
bool runWithOwnBounds(Motion& motion) {
  ZEL5_Params& params = motion.mesh.params;
  const double meanLength = ZEL2D_averageEdgeLength(&motion.mesh);
  const double hmin = std::exchange(params.hmin, kShortEdge * meanLength);
  const double hmax = std::exchange(params.hmax, kLongEdge * meanLength);
  const bool succeeded = runCycles(motion);
  params.hmin = hmin;
  params.hmax = hmax;
  return succeeded;
}

bool analyseBodyAnew(ZEL5_Mesh& mesh) {
  if (!ZEL2D_detectSingul(&mesh, kBodyRef)) return failPhase("Problem in identifying singularities");
  return ZEL2D_norver(&mesh, kBodyRef) || failPhase("Problem in calculating normal vectors");
}

// The number of triangles in the way. The caller gets their list only when there are some.
int listObstacles(const Motion& motion, int32_t** invalid) {
  Scratch<int32_t> list = makeScratch<int32_t>(motion.mesh.nt);
  if (!list) {
    printOut("## Warning: Not enough memory to keep track of the invalid triangles.\n");
    return 0;
  }
  const int count = ZEL2D_countInvalidTrias(&motion.mesh, &motion.disp, motion.blockedStep, list.get());
  if (count > 0) *invalid = list.release();
  return count;
}

void startMotion(ZEL5_Mesh& mesh) {
  if (isTalkative(mesh, 4)) printOut("  ** LAGRANGIAN MOTION\n");
  // 0 is also the number of the first step, whose repairs thus cover the whole mesh and not only
  // the triangles it degrades.
  for (int k = 1; k <= mesh.nt; ++k) mesh.trias[k].mark = 0;
}

}  // namespace

double ZEL2D_averageEdgeLength(const ZEL5_Mesh* mesh) {
  double length = 0, sides = 0;
  for (const int k : usedTrias(*mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(mesh->trias[k], i);
      length += norm(position(*mesh, b) - position(*mesh, a));
    }
    sides += 3;
  }
  return sides > 0 ? length / sides : 0;
}

int zel::moveMesh(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int32_t** invalid) {
  startMotion(*mesh);
  Motion motion{*mesh, *disp, *met};
  if (!runWithOwnBounds(motion)) return 0;
  if (mesh->params.lag >= 2 && !analyseBodyAnew(*mesh)) return 0;

  // The obstacles are counted with the displacement that is left, so this must precede its
  // release. A motion that stops partway still gives 1: triangles are listed only when practically
  // nothing was realised.
  const int obstacles = motion.realised < kVanishing ? listObstacles(motion, invalid) : 0;
  releaseValues(*mesh, *disp);
  return obstacles > 0 ? -obstacles : 1;
}

// The choice is a constant of the header. On the path without the library, only the marks of the
// mesh change.
int ZEL2D_zel2d9(ZEL5_Mesh* mesh, ZEL5_Sol* disp, ZEL5_Sol* met, int32_t** invalid) {
  if (kHasMotionLibrary) return moveMesh(mesh, disp, met, invalid);
  startMotion(*mesh);
  reportError(__func__,
              "you need to compile with the USE_VEKT CMake's flag set to ON to use the rigidbody movement.\n");
  return 0;
}
