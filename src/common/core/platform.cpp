/*
 * Wraps the system calls for memory size, huge pages and clocks. Block sizes are padded and blocks
 * advised by the same threshold, so that both steps concern the same large blocks.
 */
#include "common/core/platform.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <ctime>

// sysconf returns -1 for what it cannot tell; the result is then 0, which callers must take as
// unknown.
size_t ZEL5_physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageBytes = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageBytes > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(pageBytes) : 0;
}

namespace zel {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Three huge pages, 6 MiB. Smaller blocks are left as they are.
constexpr size_t kLargeBlock = 3 * kHugePage;

}  // namespace

void preferHugePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
  if (bytes < kLargeBlock) return;
  // madvise wants an address on a page boundary, so the range starts at the page that holds the
  // block's first byte. The result is ignored, since the advice is only a hint.
  const size_t intoPage = reinterpret_cast<uintptr_t>(block) % sysconf(_SC_PAGESIZE);
  madvise(static_cast<char*>(block) - intoPage, intoPage + bytes, MADV_HUGEPAGE);
#endif
}

// Linux aligns a mapping to huge pages when its length, the allocator's own header included, is a multiple of them.
size_t paddedForHugePages(size_t bytes) {
  constexpr size_t kAllocatorOverhead = 32;
  if (bytes < kLargeBlock) return bytes;
  // Rounds block and overhead up to whole huge pages, then takes the overhead off again. 7 MiB
  // becomes 8 MiB - 32 = 8388576 bytes; the result is never below the request.
  return (bytes + kAllocatorOverhead + kHugePage - 1) / kHugePage * kHugePage - kAllocatorOverhead;
}

// Nanoseconds on a clock that does not jump when the system time is set. Only differences between
// two readings have a meaning.
int64_t counterTicks() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * counterTicksPerSecond() + now.tv_nsec;
}

int64_t counterTicksPerSecond() { return 1'000'000'000; }

ProcessTimes processTimes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Converts to units of 100 ns: 1 s and 5 µs give 10 * 1000005 = 10000050.
  const auto inUnits = [](timeval time) { return 10 * (time.tv_sec * int64_t{1'000'000} + time.tv_usec); };
  return {inUnits(usage.ru_stime), inUnits(usage.ru_utime)};
}

}  // namespace zel
