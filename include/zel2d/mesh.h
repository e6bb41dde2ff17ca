/* Filling a mesh and reading it back. */
#ifndef ZEL2D_MESH_H
#define ZEL2D_MESH_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Drops the mesh's entities and makes room for np vertices, nt triangles, nquad quadrilaterals and na edges. Set the
 * memory parameter first. A negative count changes nothing; after any other failure the mesh is empty. */
int ZEL2D_Set_meshSize(ZEL5_Mesh* mesh, int np, int nt, int nquad, int na);

#ifdef __cplusplus
}
#endif

#endif
