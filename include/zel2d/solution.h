/* Filling solutions and reading them back. */
#ifndef ZEL2D_SOLUTION_H
#define ZEL2D_SOLUTION_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Gives sol zeroed values of a ZEL5_SolType at np vertices, in place of those that it had. The entity must be
 * ZEL5_Vertex, and the mesh must be sized first. With np 0 it only sets the type, and drops values of another width. */
int ZEL2D_Set_solSize(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int entity, int np, int type);

#ifdef __cplusplus
}
#endif

#endif
