// What the run entries share: signals, timers, phase lines, the way into the unit box and the ways out.
#pragma once

#include <array>
#include <initializer_list>

#include "common/core/records.h"
#include "common/core/timers.h"
#include "zel2d/types.h"

namespace zel {

constexpr const char* kModule = "2D";

enum class Exit {
  none,           // go on; at the end of a run, success
  fatal,          // the fatal status, with the mesh as it is
  unscaledFatal,  // the fatal status, with the mesh back in the caller's coordinates
  unscaled,       // the savable status, not packed
  packed,         // the savable status
};

// An entry makes one of these, and returns the result of working through its steps.
class Run {
 public:
  // The title starts the entry's lines. Without a metric the run works on an empty one of its own. givenSol is a level
  // set or a displacement, or null.
  Run(const char* title, ZEL5_Mesh& givenMesh, ZEL5_Sol* givenMet, ZEL5_Sol* givenSol = nullptr);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run();

  void beginInput();
  // Also binds the hooks.
  void endInput();
  void printCapacities() const;

  // Phases are numbered in the order in which they begin.
  void beginPhase(const char* name);
  void endPhase();

  // Brings the mesh and the solutions into the unit box.
  [[nodiscard]] Exit scale();

  // On success, says that the mesh is being packed before it leaves the unit box rather than after.
  void announcePackingBeforeUnscaling() { packingAnnouncedFirst_ = true; }

  // Takes the steps until one asks for an exit, leaves by that exit, and returns the run's status.
  [[nodiscard]] int perform(std::initializer_list<Exit (*)(Run&)> steps);

  ZEL5_Mesh& mesh;
  ZEL5_Sol& met;
  ZEL5_Sol* const sol;

 private:
  enum Timer { kWholeRun, kInputAndPacking, kFirstPhase, kTimerCount = 12 };

  void start(int timer);
  // Returns the timer's wall time as a text.
  const char* stop(int timer);
  void announcePacking();
  int leave(Exit exit);
  int succeed();

  const char* title_;
  ZEL5_Sol ownMet_ = emptySolution(ZEL5_Scalar);
  int phase_ = 0;
  bool packingAnnouncedFirst_ = false;
  std::array<ZEL5_Timer, kTimerCount> ctim_{};
  std::array<char, kTimeTextLength> stim_{};
};

}  // namespace zel
