/* The gradation of an anisotropic metric through the edge hook. */
#ifndef ZEL2D_COMMON_GRADATION_H
#define ZEL2D_COMMON_GRADATION_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Applies ZEL5_gradEdgeFn, which must be bound, to the sides of the triangles until no metric changes, in at most 100
 * passes. The ends of required sides are left alone. Returns the number of updates and writes that of the passes. */
int ZEL5_gradation_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int* passes);

#ifdef __cplusplus
}
#endif

#endif
