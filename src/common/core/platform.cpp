#include "common/core/platform.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>

size_t ZEL5_physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageBytes = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageBytes > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(pageBytes) : 0;
}

namespace zel {

int64_t counterTicks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * counterTicksPerSecond() + now.tv_nsec;
}

int64_t counterTicksPerSecond() { return 1'000'000'000; }

ProcessTimes processTimes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto inUnits = [](timeval time) { return 10 * (time.tv_sec * int64_t{1'000'000} + time.tv_usec); };
  return {inUnits(usage.ru_stime), inUnits(usage.ru_utime)};
}

}  // namespace zel
