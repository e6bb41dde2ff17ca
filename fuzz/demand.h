// How a fuzzer says that a result is wrong.
#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

// The reason goes through the sanitizer, whose stream stays open when the library's are closed.
inline void demand(bool holds, const std::string& otherwise) {
  if (holds) return;
  __sanitizer_report_error_summary(otherwise.c_str());
  std::abort();
}
