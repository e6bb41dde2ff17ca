// All that the library asks of the operating system beyond the standard library. Written for POSIX.
#pragma once

#include <cstddef>
#include <cstdio>

// The machine's memory in bytes; 0 when it is not known.
size_t ZEL5_physicalMemory();

namespace zel {

// getc and putc without the stream's lock, which would cost several times the byte.
inline int takeByte(FILE* file) { return getc_unlocked(file); }
inline void giveByte(FILE* file, char byte) { putc_unlocked(byte, file); }

}  // namespace zel
