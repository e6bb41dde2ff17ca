/* Zel: generation, adaptation and level-set discretisation of 2-D triangular meshes.
 *
 * The calling order:
 *   1. ZEL2D_Init_mesh creates the records                                   (zel2d/lifecycle.h)
 *   2. a reader or the setters fill them                                     (zel2d/files.h, mesh.h, solution.h)
 *   3. ZEL2D_Set_iparameter and ZEL2D_Set_dparameter choose the options      (zel2d/parameters.h)
 *   4. one run entry changes the mesh in place                               (zel2d/run.h)
 *   5. a writer or the getters take the result
 *   6. ZEL2D_Free_all releases everything
 *
 * Unless its comment says otherwise, a function returns 1 on success and 0 on failure, after printing why, and no
 * pointer may be null. Entities are numbered from 1; the caller's arrays are indexed from 0. The library keeps
 * process-wide state: call it from one thread at a time.
 */
#ifndef ZEL2D_H
#define ZEL2D_H

#include "zel2d/adjacency.h"
#include "zel2d/command_line.h"
#include "zel2d/common.h"
#include "zel2d/files.h"
#include "zel2d/geometry.h"
#include "zel2d/lifecycle.h"
#include "zel2d/mesh.h"
#include "zel2d/parameters.h"
#include "zel2d/run.h"
#include "zel2d/solution.h"
#include "zel2d/types.h"

#endif
