/*
 * Formats the library's messages and writes them to the two standard streams. The variadic
 * functions hand their arguments on to vfprintf, and the fixed phrases are built on top of them.
 * No newline is added to a caller's text, so the caller's format must bring its own.
 */
#include "common/core/messages.h"

#include <cstdarg>
#include <cstdio>

namespace zel {

void printOut(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stdout, format, arguments);
  va_end(arguments);
}

void printErr(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

// Standard output may be buffered, so without a flush its lines can appear after later ones on
// standard error.
void flushOut() { std::fflush(stdout); }

void reportError(const char* routine, const char* format, ...) {
  // The prefix goes out in a call of its own, because the argument list matches only the caller's
  // format.
  printErr("\n  ## Error: %s: ", routine);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

void reportWarning(const char* routine, const char* format, ...) {
  printErr("\n  ## Warning: %s: ", routine);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

bool failPhase(const char* problem) {
  printErr("\n  ## %s. Exit program.\n", problem);
  return false;
}

void printExitProgram() { printOut("  Exit program.\n"); }

void adviseLargerBudget() {
  printOut("  ## Check the mesh size or increase maximal authorized memory with the -m option.\n");
}

// The name is padded to 14 characters and the count set right in 8, which keeps successive lines
// aligned; a longer name shifts its count.
void printCount(const char* entities, int count) { printOut("     NUMBER OF %-14s %8d\n", entities, count); }

void printCountIfAny(const char* entities, int count) {
  if (count != 0) printCount(entities, count);
}

}  // namespace zel
