/*
 * Turns six signals into a message and a failing exit. One table serves both directions:
 * handleAllWith installs either ZEL5_onSignal or the default action for each number in it, and the
 * handler finds its text there. A new signal needs a new row and a larger array size.
 */
#include "common/core/signals.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "common/core/messages.h"

using namespace zel;

namespace {

struct FatalSignal {
  int number;
  const char* line;
};

constexpr std::array<FatalSignal, 6> kFatalSignals{{
    {SIGABRT, "  Abnormal stop\n"},
    {SIGFPE, "  Floating-point exception\n"},
    {SIGILL, "  Illegal instruction\n"},
    {SIGSEGV, "  Segmentation fault\n"},
    {SIGTERM, "  Program killed\n"},
    {SIGINT, "  Program killed\n"},
}};

void handleAllWith(void (*handler)(int)) {
  for (const FatalSignal& fatal : kFatalSignals) std::signal(fatal.number, handler);
}

}  // namespace

void ZEL5_onSignal(int signal) {
  printOut("\n Unexpected error:");
  flushOut();
  for (const FatalSignal& fatal : kFatalSignals) {
    // A number that is not in the table gets the heading alone, and the process still ends.
    if (fatal.number == signal) printOut("%s", fatal.line);
  }
  // Exit handlers would run on whatever state the signal interrupted, so only the streams are flushed.
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

namespace zel {

void catchFatalSignals() { handleAllWith(ZEL5_onSignal); }
void releaseFatalSignals() { handleAllWith(SIG_DFL); }

}  // namespace zel
