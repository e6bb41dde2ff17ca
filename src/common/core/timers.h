// The timers of a run. The wall clock advances in whole seconds; processor times wrap round after a day.
#pragma once

#include <cstdint>

struct ZEL5_Timer {
  double realStart, realStop, realTotal;  // seconds
  double userStart, userStop, userTotal;  // microseconds; the total in seconds
  double sysStart, sysStop, sysTotal;     // likewise
  int64_t frequency;                      // ticks of the counter in a second
  int64_t counter;                        // as last read
  int32_t calls;                          // completed pairs of a start and a stop
};

namespace zel {

enum TimerAction { kResetTimer, kStartTimer, kStopTimer };

constexpr int kTimeTextLength = 32;

}  // namespace zel

extern "C" {

void ZEL5_timersInit(ZEL5_Timer* timers, int count);
void ZEL5_timerUpdate(int action, ZEL5_Timer* timer);

// The text has room for kTimeTextLength characters.
void ZEL5_formatTime(double seconds, char* text);

}  // extern "C"
