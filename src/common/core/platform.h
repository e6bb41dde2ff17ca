// All that the library asks of the operating system beyond the standard library. Written for POSIX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The machine's memory in bytes; 0 when it is not known.
size_t ZEL5_physicalMemory();

namespace zel {

// getc and putc without the stream's lock, which would cost several times the byte.
inline int takeByte(FILE* file) { return getc_unlocked(file); }
inline void giveByte(FILE* file, char byte) { putc_unlocked(byte, file); }

// A clock that never goes back.
int64_t counterTicks();
int64_t counterTicksPerSecond();

// The processor time that this process has used, in units of 100 ns.
struct ProcessTimes {
  int64_t kernel, user;
};
ProcessTimes processTimes();

}  // namespace zel
