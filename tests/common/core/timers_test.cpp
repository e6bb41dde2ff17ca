/*
 * Tests the text form of a duration and the accumulation of a timer over several start and stop
 * pairs.
 */
#include "common/core/timers.h"

#include <gtest/gtest.h>

#include <array>

namespace zel::test {
namespace {

TEST(Timers, FormatSecondsMinutesAndHours) {
  // Minutes appear from 60 seconds on, with the total in brackets, and hours from 3600 without it:
  // 3725 = 3600 + 2 * 60 + 5.
  const std::pair<double, const char*> cases[] = {{0, "0.000s"},           {59.5, "59.500s"},
                                                  {60, "1m0s ( 60.000s)"}, {3599, "59m59s (3599.000s)"},
                                                  {3600, "1h0m0s"},        {3725, "1h2m5s"}};
  for (const auto& [seconds, expected] : cases) {
    std::array<char, kTimeTextLength> text{};
    ZEL5_formatTime(seconds, text.data());
    EXPECT_STREQ(text.data(), expected);
  }
}

TEST(Timers, AddUpWholeSecondsUntilReset) {
  ZEL5_Timer timer;
  ZEL5_timersInit(&timer, 1);
  for (const double pretendedSeconds : {100, 200}) {
    ZEL5_timerUpdate(kStartTimer, &timer);
    // Moving the start back simulates elapsed time without waiting, so it has to happen between
    // start and stop.
    timer.realStart -= pretendedSeconds;
    ZEL5_timerUpdate(kStopTimer, &timer);
  }
  EXPECT_EQ(timer.calls, 2);
  EXPECT_GE(timer.realTotal, 300);
  EXPECT_EQ(timer.realTotal, static_cast<int>(timer.realTotal));
  ZEL5_timerUpdate(kResetTimer, &timer);
  EXPECT_EQ(timer.calls + timer.realTotal + timer.userTotal, 0);
  // A reset timer still knows its clock.
  ZEL5_timerUpdate(kStartTimer, &timer);
  ZEL5_timerUpdate(kStopTimer, &timer);
  EXPECT_EQ(timer.calls, 1);
  // A pair that straddles a change of second may count one.
  EXPECT_LE(timer.realTotal, 1);
}

}  // namespace
}  // namespace zel::test
