/* The run entries. Each changes the mesh in place and returns a ZEL5_Status.
 *
 * One run may be active in a process at a time. While it lasts it catches SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGTERM and
 * SIGINT, on which it prints a line and ends the process with status 1; when it returns, these six have their default
 * handlers, not the caller's.
 *
 * The sizes come from at most one of: the values in met, ZEL2D_DPARAM_hsiz, ZEL2D_IPARAM_optim. With none, they follow
 * the boundary's curvature and the size bounds. Afterwards met holds the sizes that the run aimed at, so a further
 * run with one of the two parameters needs ZEL2D_Reset_solution first.
 *
 * A run is anisotropic when met is a tensor record or ZEL2D_IPARAM_anisotropy is on. It turns sizes into tensors, and
 * leaves that switch on. */
#ifndef ZEL2D_RUN_H
#define ZEL2D_RUN_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** How a run ended. */
enum ZEL5_Status {
  ZEL5_STATUS_OK,              /**< the mesh is the result, numbered without gaps */
  ZEL5_STATUS_SAVABLE_FAILURE, /**< the mesh is as far as the run got, in the caller's coordinates, and can be saved */
  ZEL5_STATUS_FATAL_FAILURE    /**< the input was refused, or there is nothing to save; the records can be freed */
};

/** Adapts a triangulation to its sizes. met holds a size or a metric for each vertex, or is empty. */
int ZEL2D_zel2dlib(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/** Triangulates a boundary (vertices and edges, no triangles) and adapts the result. met holds a size or a metric for
 * each vertex, or is empty. Every region that the edges enclose, a hole too, becomes a sub-domain, and
 * sub-domain n, counted from 1, gets the reference n + 1. With ZEL2D_IPARAM_nsd set to n it alone stays, and gets the
 * reference n. */
int ZEL2D_zel2dmesh(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/** Makes the level ZEL2D_DPARAM_ls of the scalar function ls a curve of mesh edges, and adapts the result. Without
 * materials the triangles below the level get the reference 3 and the others 2; with ZEL2D_IPARAM_iso set to 2 they
 * keep their references, and the edges of reference ZEL2D_IPARAM_isoref alone show the level. The cut uses up the
 * values of ls. met may be null. The mesh must hold no quadrilaterals.
 *
 * Unless ZEL2D_IPARAM_iso or ZEL2D_IPARAM_isosurf is on, it switches ZEL2D_IPARAM_iso on and leaves it so, and
 * prints each time that it does "ISO MODE NOT PROVIDED" as a warning, on standard output: set ZEL2D_IPARAM_iso to 1
 * first to avoid it. The two entries above refuse to run while either is on. */
int ZEL2D_zel2dls(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met);

/** Would move the mesh along the displacement disp. The motion library is absent, so it always returns
 * ZEL5_STATUS_FATAL_FAILURE and leaves the mesh as it is. */
int ZEL2D_zel2dmov(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* disp);

/** Fills met with the size ZEL2D_DPARAM_hsiz, as a tensor in anisotropic mode, and derives the size bounds that are not
 * given. The entries do this themselves when that parameter is set, and in that case refuse a met with values. */
int ZEL2D_Set_constantSize(ZEL5_Mesh* mesh, ZEL5_Sol* met);

#ifdef __cplusplus
}
#endif

#endif
