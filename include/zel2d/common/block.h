/* The library's memory blocks carry their size in the eight bytes before their address. */
#ifndef ZEL2D_COMMON_BLOCK_H
#define ZEL2D_COMMON_BLOCK_H

#include <stdint.h>
#include <stdlib.h>

#ifdef __cplusplus
#define ZEL5_INLINE inline
#else
#define ZEL5_INLINE static inline
#endif

/** Releases a block that the library allocated and returns its size in bytes; 0 for null. */
ZEL5_INLINE size_t myrelease(void* block) {
  if (!block) return 0;
  uint64_t* header = (uint64_t*)block - 1;
  const size_t bytes = *header;
  free(header);
  return bytes;
}

#endif
