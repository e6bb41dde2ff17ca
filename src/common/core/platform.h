// All that the library asks of the operating system beyond the standard library. Written for POSIX.
#pragma once

#include <cstddef>

// The machine's memory in bytes; 0 when it is not known.
size_t ZEL5_physicalMemory();
