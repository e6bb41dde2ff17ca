/*
 * Measures wall-clock and processor time over pairs of a start and a stop, and formats the result.
 * ZEL5_timersInit must come first, as it stores the frequency by which every later reading is
 * divided; a reset leaves that frequency in place. A stop adds the time since the last start to
 * the totals.
 */
#include "common/core/timers.h"

#include <algorithm>
#include <cstdio>

#include "common/core/platform.h"

using namespace zel;

namespace {

// The time of day that a process time comes to, cut to whole milliseconds.
double microsecondsOf(int64_t processTime) {
  constexpr int64_t kUnitsPerMillisecond = 10'000;
  constexpr int64_t kMillisecondsPerDay = 86'400'000;
  // 12,345,678 units are 1234 whole milliseconds, returned as 1,234,000 microseconds. The
  // remainder starts again from 0 at a full day.
  const int64_t milliseconds = processTime / kUnitsPerMillisecond % kMillisecondsPerDay;
  return 1000.0 * milliseconds;
}

// Clears the times and the count of pairs, and reads nothing.
void reset(ZEL5_Timer& timer) {
  timer.realStart = timer.realStop = timer.realTotal = 0;
  timer.userStart = timer.userStop = timer.userTotal = 0;
  timer.sysStart = timer.sysStop = timer.sysTotal = 0;
  timer.calls = 0;
}

}  // namespace

void ZEL5_timersInit(ZEL5_Timer* timers, int count) {
  ZEL5_Timer fresh{};
  fresh.frequency = counterTicksPerSecond();
  std::fill_n(timers, count, fresh);
}

void ZEL5_timerUpdate(int action, ZEL5_Timer* timer) {
  if (action == kResetTimer) {
    reset(*timer);
    return;
  }
  timer->counter = counterTicks();
  // Integer division drops the fraction, so a start at 0.9 s and a stop at 1.1 s count as one
  // second.
  const int64_t seconds = timer->counter / timer->frequency;
  const ProcessTimes times = processTimes();
  if (action == kStartTimer) {
    timer->realStart = seconds;
    timer->userStart = microsecondsOf(times.user);
    timer->sysStart = microsecondsOf(times.kernel);
  } else if (action == kStopTimer) {
    timer->realStop = seconds;
    timer->userStop = microsecondsOf(times.user);
    timer->sysStop = microsecondsOf(times.kernel);
    timer->realTotal += timer->realStop - timer->realStart;
    timer->userTotal += (timer->userStop - timer->userStart) * 1e-6;
    timer->sysTotal += (timer->sysStop - timer->sysStart) * 1e-6;
    ++timer->calls;
  }
}

void ZEL5_formatTime(double seconds, char* text) {
  const int whole = static_cast<int>(seconds);
  if (seconds < 60) {
    std::snprintf(text, kTimeTextLength, "%5.3lfs", seconds);
  } else if (seconds < 3600) {
    // 75.5 gives "1m15s ( 75.500s)".
    std::snprintf(text, kTimeTextLength, "%dm%ds (%7.3lfs)", whole / 60, whole % 60, seconds);
  } else {
    // 3725 gives "1h2m5s": 3725 / 60 is 62 minutes, of which 62 % 60 = 2 remain beside the hour.
    std::snprintf(text, kTimeTextLength, "%dh%dm%ds", whole / 3600, whole / 60 % 60, whole % 60);
  }
}
