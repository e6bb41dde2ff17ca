/* Who is next to whom. Side i of a triangle lies opposite its vertex i, for i from 0 to 2. The queries build the
 * adjacency when the mesh has none, and give 0, silently, for an index that names no entity in use. */
#ifndef ZEL2D_ADJACENCY_H
#define ZEL2D_ADJACENCY_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The entries that a list of adjacent vertices must have room for. */
enum { ZEL2D_MAX_ADJACENT = 1024 };

/** Builds mesh->adja, unless it exists. 0, silently, for a mesh without triangles. */
int ZEL2D_hashTria(ZEL5_Mesh* mesh);

/** Replaces the edges by the sides that lie on the boundary or between two references, and tags their ends KT_BDY.
 * A failure leaves the edges as they were. */
int ZEL2D_buildBdryEdges(ZEL5_Mesh* mesh);

/** Gives the triangle across each side of triangle k; 0 where there is none. */
int ZEL2D_Get_adjaTriangles(ZEL5_Mesh* mesh, int k, int list[3]);

/** Lists the neighbours of vertex ip and returns their number; 0 on failure. They come counter-clockwise from some
 * triangle; once that meets the boundary, the rest follow clockwise from the same triangle. Where several fans of
 * triangles touch in the vertex alone, one fan is listed. */
int ZEL2D_Get_adjaVertices(ZEL5_Mesh* mesh, int ip, int list[ZEL2D_MAX_ADJACENT]);
/** The same, without a search: from triangle start, which must have the vertex. */
int ZEL2D_Get_adjaVerticesFast(ZEL5_Mesh* mesh, int ip, int start, int list[ZEL2D_MAX_ADJACENT]);

/** After a run, gives the triangle and the side that edge ied came from. 0 for an edge of a quadrilateral. */
int ZEL2D_Get_triFromEdge(const ZEL5_Mesh* mesh, int ied, int* k, int* i);
/** The same for the triangles on both sides of the edge. The second triangle and side are 0 on the boundary. */
int ZEL2D_Get_trisFromEdge(ZEL5_Mesh* mesh, int ied, int tris[2], int sides[2]);

/** Counts the edges that lie inside one reference and are not required, and stores them for ZEL2D_Get_nonBdyEdge. */
int ZEL2D_Get_numberOfNonBdyEdges(ZEL5_Mesh* mesh, int* count);
/** Gives the ends and, unless ref is null, the reference of one of those edges; idx runs from 1 to their count. */
int ZEL2D_Get_nonBdyEdge(const ZEL5_Mesh* mesh, int* a, int* b, int* ref, int idx);

#ifdef __cplusplus
}
#endif

#endif
