// Everything that the library says goes through here.
#pragma once

#include <cstdlib>
#include <utility>

#include "zel2d/types.h"

namespace zel {

[[gnu::format(printf, 1, 2)]] void printOut(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void printErr(const char* format, ...);
void flushOut();

// "\n  ## Error: <routine>: <text>" on standard error.
[[gnu::format(printf, 2, 3)]] void reportError(const char* routine, const char* format, ...);
// "\n  ## Warning: <routine>: <text>" on standard error.
[[gnu::format(printf, 2, 3)]] void reportWarning(const char* routine, const char* format, ...);

// "\n  ## <problem>. Exit program.\n" on standard error. It is false, so that the phase can return it.
bool failPhase(const char* problem);

// "  Exit program.\n" on standard output. The library never does end the program.
void printExitProgram();
// "  ## Check the mesh size or increase maximal authorized memory with the -m option.\n" on standard output.
void adviseLargerBudget();

// "     NUMBER OF <entities> <count>" on standard output; the second only if the count is not 0.
void printCount(const char* entities, int count);
void printCountIfAny(const char* entities, int count);

// Guards a message that a process prints only once:
//   if (static Once once; once.first()) reportWarning(__func__, "...");
class Once {
 public:
  [[nodiscard]] bool first() { return !std::exchange(seen_, true); }

 private:
  bool seen_ = false;
};

// A negative verbosity asks for the details without the phase lines, so many gates look at its magnitude.
inline long loudness(const ZEL5_Mesh& mesh) { return std::labs(mesh.params.verbosity); }
inline bool isTalkative(const ZEL5_Mesh& mesh, int level) { return loudness(mesh) > level || mesh.params.debug; }
inline bool isVerbose(const ZEL5_Mesh& mesh, int level = 5) {
  return mesh.params.verbosity > level || mesh.params.debug;
}

}  // namespace zel
