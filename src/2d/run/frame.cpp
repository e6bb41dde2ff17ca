/*
 * Carries a run from its first timer to its returned status. The entry's steps are taken in order,
 * and whichever exit ends them goes through one function, which undoes the scaling where there is
 * one to undo and packs the mesh where the exit asks for it. Input must end before scaling begins,
 * because ending it binds the hooks and settles params.aniso, by which the scaling decides whether
 * to turn sizes into tensors.
 */
#include "2d/run/frame.h"

#include "2d/run/hook_binding.h"
#include "2d/store/capacities.h"
#include "2d/store/free_lists.h"
#include "2d/store/solution_values.h"
#include "2d/topology/packing.h"
#include "common/algebra/vec2.h"
#include "common/core/banner.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/core/signals.h"
#include "common/metric/scaling.h"
#include "zel2d/run.h"

namespace zel {
namespace {

// A size h becomes the tensor I / h^2. Working downward, no size is overwritten before it is read.
bool turnSizesIntoTensors(ZEL5_Mesh& mesh, ZEL5_Sol& met) {
  // Resized while met.size is still 1, hence the factor 3. A failure returns before the size and
  // type change, so the metric stays scalar.
  if (!resizeTable(mesh, met.values, 3 * valuesLength(met, met.npmax), "larger solution")) return false;
  met.size = 3;
  met.type = ZEL5_Tensor;
  // Point 2 reads slot 2 and writes slots 6 to 8, which leaves slot 1 intact for point 1. A size
  // of 0.5 becomes the tensor 4, 0, 4.
  for (int ip = mesh.np; ip >= 0; --ip) {
    const double h = met.values[ip];
    double* tensor = valuesAt(met, ip);
    // Slot 0 and unused points get zeros, so a size that was never set is not divided by.
    tensor[0] = tensor[2] = ip > 0 && isUsed(mesh.points[ip]) ? 1.0 / (h * h) : 0.0;
    tensor[1] = 0.0;
  }
  return true;
}

// 0 when there is none.
int firstFlatOrInverted(const ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    const auto [a, b, c] = mesh.trias[k].v;
    // Negated rather than written as <= 0, so that an area that is not a number counts as flat
    // too.
    if (!(orientation(mesh, a, b, c) > 0.0)) return k;
  }
  return 0;
}

// Far from the origin the caller's coordinates are coarser than those of the unit box, and can flatten a sliver.
bool survivedUnscaling(const ZEL5_Mesh& mesh) {
  const int k = firstFlatOrInverted(mesh);
  if (k == 0) return true;
  reportError("ZEL5_unscaleMesh", "triangle %d is too thin for the precision of the mesh's coordinates.\n",
              ZEL2D_packedTriaIndex(&mesh, k));
  return false;
}

}  // namespace

// When no metric is given, met is bound to ownMet_ before that member is initialised, since it is
// declared earlier. Only the reference is taken here; nothing is read through it.
Run::Run(const char* title, ZEL5_Mesh& givenMesh, ZEL5_Sol* givenMet, ZEL5_Sol* givenSol)
    : mesh(givenMesh), met(givenMet ? *givenMet : ownMet_), sol(givenSol), title_(title) {
  catchFatalSignals();
  ZEL5_timersInit(ctim_.data(), kTimerCount);
  start(kWholeRun);
}

Run::~Run() {
  releaseFatalSignals();
  restartCursors(mesh);
  mesh.nReoriented = 0;
  met.npCursor = met.np;
  if (sol) sol->npCursor = sol->np;
}

void Run::start(int timer) { ZEL5_timerUpdate(kStartTimer, &ctim_[timer]); }

const char* Run::stop(int timer) {
  ZEL5_timerUpdate(kStopTimer, &ctim_[timer]);
  ZEL5_formatTime(ctim_[timer].realTotal, stim_.data());
  return stim_.data();
}

void Run::beginInput() {
  if (mesh.params.verbosity > 0) printOut("\n  -- %s: INPUT DATA\n", title_);
  start(kInputAndPacking);
}

void Run::endInput() {
  const char* time = stop(kInputAndPacking);
  if (mesh.params.verbosity > 0) printOut("  --  INPUT DATA COMPLETED.     %s\n", time);
  ZEL2D_bindMetricHooks(&mesh, &met);
  ZEL2D_bindCommonHooks();
}

void Run::printCapacities() const {
  if (!isTalkative(mesh, 5)) return;
  printOut("  MAXIMUM NUMBER OF POINTS    (NPMAX) : %8d\n", mesh.npmax);
  printOut("  MAXIMUM NUMBER OF TRIANGLES (NTMAX) : %8d\n", mesh.ntmax);
}

void Run::beginPhase(const char* name) {
  // The timer index uses the count before it goes up, the printed number the count after: the
  // first phase runs on timer 2 and prints as PHASE 1. Twelve timers leave room for ten phases.
  start(kFirstPhase + phase_++);
  if (mesh.params.verbosity > 0) printOut("\n  -- PHASE %d : %s\n", phase_, name);
}

void Run::endPhase() {
  const char* time = stop(kFirstPhase + phase_ - 1);
  if (mesh.params.verbosity > 0) printOut("  -- PHASE %d COMPLETED.     %s\n", phase_, time);
}

Exit Run::scale() {
  mesh.params.femActive = mesh.params.fem;
  mesh.params.tagsAssigned = 0;
  markElementVerticesUsed(mesh);
  // A solution may have been sized while the mesh had a smaller capacity.
  if (!reserveValues(mesh, met, mesh.npmax) || (sol && !reserveValues(mesh, *sol, mesh.npmax))) return Exit::fatal;
  // Up to this call a failure leaves by Exit::fatal, which does not unscale. Once it has
  // succeeded, an exit has to bring the mesh back.
  if (!ZEL5_scaleMesh(&mesh, &met, sol)) return Exit::fatal;
  // Only now, because the scaling must see a negative size to refuse it.
  if (mesh.params.aniso && met.size == 1 && !turnSizesIntoTensors(mesh, met)) return Exit::unscaledFatal;
  return Exit::none;
}

int Run::perform(std::initializer_list<Exit (*)(Run&)> steps) {
  for (const auto step : steps) {
    if (const Exit exit = step(*this); exit != Exit::none) return leave(exit);
  }
  return leave(Exit::none);
}

void Run::announcePacking() {
  start(kInputAndPacking);
  if (mesh.params.verbosity > 0) printOut("\n  -- MESH PACKED UP\n");
}

int Run::leave(Exit exit) {
  releaseValues(mesh, ownMet_);
  if (exit == Exit::fatal) return ZEL5_STATUS_FATAL_FAILURE;
  if (exit == Exit::none && packingAnnouncedFirst_) announcePacking();
  // A mesh that came with an inverted triangle stays savable, so that it can be looked at.
  const bool wasValid = exit == Exit::none || firstFlatOrInverted(mesh) == 0;
  // The check for thin triangles comes after the unscaling, because rounding to the caller's
  // coordinates is what it looks for. A mesh already known to hold a flat or inverted triangle
  // skips it and keeps the status of its exit.
  if (!ZEL5_unscaleMesh(&mesh, &met, sol) || (wasValid && !survivedUnscaling(mesh))) return ZEL5_STATUS_FATAL_FAILURE;
  if (exit == Exit::none) return succeed();
  if (exit == Exit::packed) ZEL2D_pack(&mesh, &met, sol);
  return exit == Exit::unscaledFatal ? ZEL5_STATUS_FATAL_FAILURE : ZEL5_STATUS_SAVABLE_FAILURE;
}

// The packing timer is started by announcePacking, either here or in leave before the unscaling,
// so the stop below has a start on both paths.
int Run::succeed() {
  if (!packingAnnouncedFirst_) announcePacking();
  if (!ZEL2D_pack(&mesh, &met, sol)) return ZEL5_STATUS_SAVABLE_FAILURE;
  stop(kInputAndPacking);

  const char* time = stop(kWholeRun);
  if (mesh.params.verbosity >= 0) printOut("\n   %s: ELAPSED TIME  %s\n", title_, time);
  printClosingBanner(mesh, kModule);
  return ZEL5_STATUS_OK;
}

}  // namespace zel
