/* Measures of edges and metrics, and the surroundings of a vertex. A metric is m11, m12, m22. */
#ifndef ZEL2D_GEOMETRY_H
#define ZEL2D_GEOMETRY_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Gives the eigenvalues of m, the smaller first, and its unit eigenvectors as the rows of vp. Returns 1, or 2 for a
 * double eigenvalue. */
int ZEL2D_Compute_eigensym(const double m[3], double lambda[2], double vp[2][2]);

/** The length of the edge from a to b by Simpson's rule, for the sizes ha and hb at its ends. */
double ZEL2D_lenSimpson_iso(const double a[2], const double b[2], double ha, double hb);
/** The same for the metrics ma and mb. */
double ZEL2D_lenSimpson_ani(const double a[2], const double b[2], const double ma[3], const double mb[3]);

/* The next three turn round vertex i (0 to 2) of triangle k, through an adjacency laid out like mesh->adja (see
 * ZEL2D_hashTria). They print nothing, and give 0 when the triangle is not in use. */

/** The entries that the two lists of ZEL2D_bouleVert must have room for. */
enum { ZEL2D_BALL_ROOM = 10240 };

/** Puts the vertex in vlist[0], its n neighbours after it and its triangles in tlist, and returns n; -n when the lists
 * are full. On the boundary there is one triangle less, and tlist[n - 1] is 0. */
int ZEL2D_bouleVert(const ZEL5_Mesh* mesh, int k, int i, const int32_t* adja, int vlist[ZEL2D_BALL_ROOM],
                    int tlist[ZEL2D_BALL_ROOM]);
/** Gives the unit tangent of the curve of sides tagged KT_RIDGE or KT_REFERENCE; 0 when the vertex lies on none. */
int ZEL2D_bouleTangent(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, double t[3]);
/** Gives the mean unit normal, in space, of the triangles that no side tagged KT_RIDGE parts from triangle k; 0 when
 * it vanishes. */
int ZEL2D_bouleNormal(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, double n[3]);

#ifdef __cplusplus
}
#endif

#endif
