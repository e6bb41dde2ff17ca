/* Products of vectors, volumes and normals. A vector or a point is three doubles. No pointer may be null. */
#ifndef ZEL2D_COMMON_VECTORS_H
#define ZEL2D_COMMON_VECTORS_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The dot product of two arrays of n values, into *out. */
void ZEL5_dotprod(int n, const double* a, const double* b, double* out);
/** 0 when the dot product of a and b is below the threshold, else 1. */
int ZEL5_dotAtLeast(const double a[3], const double b[3], double threshold);
/** out = a x b. */
void ZEL5_crossprod3d(const double a[3], const double b[3], double out[3]);

/** d . ((b - a) x (c - a)). */
double ZEL5_tripleProduct(const double a[3], const double b[3], const double c[3], const double d[3]);
/** Six times the volume of the tetrahedron; positive when a, b, c turn counter-clockwise as seen from d. */
double ZEL5_signedVolume(const double a[3], const double b[3], const double c[3], const double d[3]);
/** ZEL5_signedVolume of the four points of the table that v names. */
double ZEL5_signedVolumeTet(const ZEL5_MeshPoint* points, const int32_t v[4]);

/** out = (b - a) x (c - a) for three points of the mesh. Always 1. */
int ZEL5_nonUnitNormal(const ZEL5_Mesh* mesh, int ia, int ib, int ic, double out[3]);
/** The same normal with length 1. When its squared length is below 1e-200 it is left as it is, and the result is 0. */
int ZEL5_unitNormal(const ZEL5_Mesh* mesh, int ia, int ib, int ic, double out[3]);
/** ZEL5_unitNormal of the triangle's vertices. */
int ZEL5_triaUnitNormal(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, double out[3]);
/** The squared length of the triangle's ZEL5_nonUnitNormal: four times its squared area. */
double ZEL5_normalSquaredNorm(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria);

#ifdef __cplusplus
}
#endif

#endif
