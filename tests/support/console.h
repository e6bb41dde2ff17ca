// What a call prints.
#pragma once

#include <gmock/gmock.h>

#include <string>

namespace zel::test {

using ::testing::HasSubstr;
using ::testing::Not;

struct Printed {
  std::string out, err;
};

// Check results outside the action: GoogleTest's own complaints would be captured too.
template <class Action>
Printed capture(Action action) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  action();
  return {::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
}

struct Outcome : Printed {
  int result;
};

// For a call that returns a result.
template <class Call>
Outcome outcomeOf(Call call) {
  int result = 0;
  const Printed printed = capture([&] { result = call(); });
  return {printed, result};
}

}  // namespace zel::test
