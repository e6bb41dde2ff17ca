/* Aids for debugging. */
#ifndef ZEL2D_COMMON_DEBUGGING_H
#define ZEL2D_COMMON_DEBUGGING_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The ZEL5_Tag bits of tag in words, in a buffer that the next call overwrites. */
const char* ZEL5_tagName(int tag);
/** Writes every triangle record, in use or not, to a text file. */
int ZEL5_dumpTriangles(const ZEL5_Mesh* mesh, const char* fileName);

#ifdef __cplusplus
}
#endif

#endif
