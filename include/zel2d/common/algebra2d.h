/* Closed-form algebra of 2x2 matrices and of the metrics of the plane.
 *
 * A symmetric matrix is packed as m11, m12, m22; a general one is given by rows. Row i of vp is the unit vector that
 * belongs to value i. A routine that warns does so once in a process, and fails silently afterwards. */
#ifndef ZEL2D_COMMON_ALGEBRA2D_H
#define ZEL2D_COMMON_ALGEBRA2D_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Twice the signed area of the triangle: positive when it is counter-clockwise. No tolerance is applied. */
double ZEL5_orient2d(const double* a, const double* b, const double* c);

/** The eigenvalues of a symmetric matrix, rising, and its orthonormal eigenvectors. Returns 2 for a double eigenvalue,
 * whose vectors are the axes, else 1. */
int ZEL5_eigensym(const double m[3], double lambda[2], double vp[2][2]);
/** ZEL5_eigensym when symmetric is set. Otherwise m has four values, and the result is 1 for distinct eigenvalues, 2
 * for a double one and 0 when they are not real or the smaller is negative. With 2, and with 0 for a negative one,
 * only lambda[0] is written; nothing is written for eigenvalues that are not real. */
int ZEL5_eigenv2d(int symmetric, const double* m, double lambda[2], double vp[2][2]);
/** Another solver for a symmetric matrix. A diagonal one keeps the order of its entries; for any other, the eigenvalue
 * of larger magnitude comes first. Returns 1. */
int ZEL5_eigen2(const double m[3], double lambda[2], double vp[2][2]);
/** Writes the packed upper triangle of A diag(lambda) A^T, for the n by n matrix a. */
void ZEL5_recomposeFromEigen(int n, double* out, const double* lambda, const double* a);

/** Finds a basis vp in which the metrics m and n are both diagonal, with the entries dm and dn. Returns 0 when one of
 * them is nearly singular or not positive. The mesh is not read. */
int ZEL5_simred2d(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double dm[2], double dn[2],
                  double vp[2][2]);
/** Writes the metric m that has the diagonal d in the basis vp, which is only read. Returns 0, and writes nothing, when
 * the basis is nearly singular. */
int ZEL5_recomposeOneMetric2d(double m[3], const double d[2], double vp[2][2]);
/** The same for two metrics: m from dm when which has the bit 1, n from dn when it has the bit 2. */
int ZEL5_updatemet2d_ani(double m[3], double n[3], const double dm[2], const double dn[2], double vp[2][2], int which);

/** Writes into mr, which may be m or n, the metric with the smaller size of the two along each common direction, kept
 * between the mesh's hmin and hmax; both must be positive. Returns 0, and writes nothing, when m is nearly singular or
 * there is no common basis. */
int ZEL5_intersecmet22(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double mr[3]);
/** Writes into mr the metric whose sizes lie at the fraction t between those of m and those of n. Fails like
 * ZEL5_intersecmet22. The mesh is not read. */
int ZEL5_interpmet22(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double t, double mr[3]);

#ifdef __cplusplus
}
#endif

#endif
