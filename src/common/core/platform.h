// All that the library asks of the operating system beyond the standard library. Written for POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {

// The machine's memory in bytes; 0 when it is not known.
size_t ZEL5_physicalMemory();

}  // extern "C"

namespace zel {

// getc and putc without the stream's lock, which would cost several times the byte.
inline int takeByte(FILE* file) { return getc_unlocked(file); }
inline void giveByte(FILE* file, char byte) { putc_unlocked(byte, file); }

// How many records ahead a sweep prefetches: enough for the memory to answer, few enough for the cache to keep it.
constexpr int kLookahead = 12;

// The empty statement counts as an effect: without one, g++ drops every call to a function that only prefetches.
inline void prefetch(const void* address) {
  __builtin_prefetch(address);
  asm volatile("");
}

// A hint, for a large block that is read at random. It does nothing where the system has no such pages.
void preferHugePages(void* block, size_t bytes);
// What to ask the allocator for, so that such a block keeps its huge pages when it is moved.
size_t paddedForHugePages(size_t bytes);

// A clock that never goes back.
int64_t counterTicks();
int64_t counterTicksPerSecond();

// The processor time that this process has used, in units of 100 ns.
struct ProcessTimes {
  int64_t kernel, user;
};
ProcessTimes processTimes();

}  // namespace zel
