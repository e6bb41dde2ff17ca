/* Bringing metrics of space, six values for each point, between the size bounds. */
#ifndef ZEL2D_COMMON_TRUNCATION3D_H
#define ZEL2D_COMMON_TRUNCATION3D_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Derives from the map the bounds that the caller did not give, and truncates it to hmin and hmax. Only the points
 * whose stamp is at least the mesh's stamp take part; the other points in use, and those whose metric is not positive
 * definite, get the size hmax. Returns 1, or 0 with nothing changed when a given bound is negative. */
int ZEL5_3dSolTruncature_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/** Brings the eigenvalues of the metric of point ip between lower and upper. Returns 1, or 0 with nothing changed (one
 * warning a process) when it cannot be decomposed or is not positive definite. */
int ZEL5_truncate_met3d(ZEL5_Sol* met, int ip, double upper, double lower);

#ifdef __cplusplus
}
#endif

#endif
