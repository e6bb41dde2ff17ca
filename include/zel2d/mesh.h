/* Filling a mesh and reading it back.
 *
 * Fill it in this order: the sizes, the vertices, the elements and edges, the marks. In a mesh with triangles a vertex
 * is in use only once an element or an edge names it. Setting it again drops its marks and takes it out of use, until
 * a run or a writer finds it in an element.
 *
 * Positions run from 1 to the announced count, vertex numbers from 1 to np; a setter refuses any other and changes
 * nothing. The array forms hold entity k at index k - 1. Pointers to references and flags may be null: a getter skips
 * them, a setter keeps the references as they are. Flags are 1 or 0.
 *
 * The getters without a position iterate: each call gives the next entity, and after the last comes the first again.
 * Sizing, loading and every run restart them. */
#ifndef ZEL2D_MESH_H
#define ZEL2D_MESH_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Drops the mesh's entities and makes room for np vertices, nt triangles, nquad quadrilaterals and na edges. Set the
 * memory parameter first. A negative count changes nothing; after any other failure the mesh is empty. */
int ZEL2D_Set_meshSize(ZEL5_Mesh* mesh, int np, int nt, int nquad, int na);
/** Gives the counts; each pointer may be null. Of the edges, only those in use are counted. */
int ZEL2D_Get_meshSize(const ZEL5_Mesh* mesh, int* np, int* nt, int* nquad, int* na);

/** Checks that a mesh and its metric, which may be empty, have been sized and are plane. Call it before the iterating
 * getters, or after whole rounds of them. */
int ZEL2D_Chk_meshData(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/* Vertices */

/** Sets vertex pos. */
int ZEL2D_Set_vertex(ZEL5_Mesh* mesh, double x, double y, int ref, int pos);
/** Sets vertex pos with a third coordinate, which the meshing does not use. */
int ZEL2D_Set_vertex3(ZEL5_Mesh* mesh, double x, double y, double z, int ref, int pos);
/** Sets all vertices from 2 * np coordinates and np references. */
int ZEL2D_Set_vertices(ZEL5_Mesh* mesh, const double* coordinates, const int* refs);

/** Gives the next vertex, in use or not. */
int ZEL2D_Get_vertex(ZEL5_Mesh* mesh, double* x, double* y, int* ref, int* corner, int* required);
/** Gives the next vertex with its third coordinate. It shares its place with ZEL2D_Get_vertex. */
int ZEL2D_Get_vertex3(ZEL5_Mesh* mesh, double* x, double* y, double* z, int* ref, int* corner, int* required);
/** Gives vertex idx. */
int ZEL2D_GetByIdx_vertex(const ZEL5_Mesh* mesh, double* x, double* y, int* ref, int* corner, int* required, int idx);
/** Gives vertex idx with its third coordinate. */
int ZEL2D_GetByIdx_vertex3(const ZEL5_Mesh* mesh, double* x, double* y, double* z, int* ref, int* corner, int* required,
                           int idx);
/** Gives all vertices: 2 * np coordinates, and np entries in each other array. */
int ZEL2D_Get_vertices(const ZEL5_Mesh* mesh, double* coordinates, int* refs, int* corners, int* required);

/* Triangles */

/** Sets triangle pos. A clockwise one is stored with v1 and v2 exchanged. One without area is refused, unless none of
 * its vertices has been set. */
int ZEL2D_Set_triangle(ZEL5_Mesh* mesh, int v0, int v1, int v2, int ref, int pos);
/** Sets all triangles, as ZEL2D_Set_triangle does, from 3 * nt vertex numbers and nt references. When one without area
 * is refused, those before it stay set. */
int ZEL2D_Set_triangles(ZEL5_Mesh* mesh, const int* vertices, const int* refs);

/** Gives the next triangle, in use or not. It is required when all its sides are. */
int ZEL2D_Get_triangle(ZEL5_Mesh* mesh, int* v0, int* v1, int* v2, int* ref, int* required);
/** Gives all triangles: 3 * nt vertex numbers, and nt entries in each other array. */
int ZEL2D_Get_triangles(const ZEL5_Mesh* mesh, int* vertices, int* refs, int* required);

/** The quality of triangle k, from 0 (flat) to 1 (equilateral), measured in met when that holds tensors. met may be
 * null. 0 when there is no such triangle. */
double ZEL2D_Get_triangleQuality(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k);

/* Quadrilaterals */

/** Sets quadrilateral pos. */
int ZEL2D_Set_quadrilateral(ZEL5_Mesh* mesh, int v0, int v1, int v2, int v3, int ref, int pos);
/** Sets all quadrilaterals from 4 * nquad vertex numbers and nquad references. */
int ZEL2D_Set_quadrilaterals(ZEL5_Mesh* mesh, const int* vertices, const int* refs);

/** Gives the next quadrilateral. All meshes share this getter's place: finish one before starting on another. */
int ZEL2D_Get_quadrilateral(ZEL5_Mesh* mesh, int* v0, int* v1, int* v2, int* v3, int* ref, int* required);
/** Gives all quadrilaterals: 4 * nquad vertex numbers, and nquad entries in each other array. */
int ZEL2D_Get_quadrilaterals(const ZEL5_Mesh* mesh, int* vertices, int* refs, int* required);

/* Edges */

/** Sets edge pos, a piece of the boundary or of a curve inside the domain. */
int ZEL2D_Set_edge(ZEL5_Mesh* mesh, int a, int b, int ref, int pos);
/** Sets all edges from 2 * na vertex numbers and na references. */
int ZEL2D_Set_edges(ZEL5_Mesh* mesh, const int* ends, const int* refs);

/** Gives the next edge that is in use; zeros when only unused ones are left. After a run, the ridges are the edges on
 * the boundary of the domain. */
int ZEL2D_Get_edge(ZEL5_Mesh* mesh, int* a, int* b, int* ref, int* ridge, int* required);
/** Gives all edges, those not in use with the ends 0 and 0: 2 * mesh->na vertex numbers, and mesh->na entries in each
 * other array. That can be more than ZEL2D_Get_meshSize counts. */
int ZEL2D_Get_edges(const ZEL5_Mesh* mesh, int* ends, int* refs, int* ridges, int* required);

/* Marks */

/** Makes vertex k a corner of its curve. */
int ZEL2D_Set_corner(ZEL5_Mesh* mesh, int k);
/** Undoes ZEL2D_Set_corner. */
int ZEL2D_Unset_corner(ZEL5_Mesh* mesh, int k);
/** Keeps vertex k where it is, and puts it in use. */
int ZEL2D_Set_requiredVertex(ZEL5_Mesh* mesh, int k);
/** Lets vertex k be moved and removed again. */
int ZEL2D_Unset_requiredVertex(ZEL5_Mesh* mesh, int k);
/** Keeps triangle k as it is. */
int ZEL2D_Set_requiredTriangle(ZEL5_Mesh* mesh, int k);
/** Undoes ZEL2D_Set_requiredTriangle. */
int ZEL2D_Unset_requiredTriangle(ZEL5_Mesh* mesh, int k);
/** Keeps edge k as it is. */
int ZEL2D_Set_requiredEdge(ZEL5_Mesh* mesh, int k);
/** Undoes ZEL2D_Set_requiredEdge. */
int ZEL2D_Unset_requiredEdge(ZEL5_Mesh* mesh, int k);
/** Marks edge k, which must have been set, and its ends as lying between two partitions. */
int ZEL2D_Set_parbdyEdge(ZEL5_Mesh* mesh, int k);

/* Resets */

/** Takes all marks off the vertices, and puts every one in use. */
void ZEL2D_Reset_vertexTags(ZEL5_Mesh* mesh);
/** Drops the triangles, so that the mesh can be generated anew from its boundary. */
void ZEL2D_Free_triangles(ZEL5_Mesh* mesh);
/** Drops the edges. */
void ZEL2D_Free_edges(ZEL5_Mesh* mesh);

#ifdef __cplusplus
}
#endif

#endif
