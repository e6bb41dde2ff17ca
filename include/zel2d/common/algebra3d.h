/* Eigenvalues of 3x3 matrices, and the reduction and intersection of metrics in space. Matrices are stored as in
 * zel2d/common/matrices.h, and the rows of a basis vp are its vectors. No pointer may be null unless it is said. */
#ifndef ZEL2D_COMMON_ALGEBRA3D_H
#define ZEL2D_COMMON_ALGEBRA3D_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** The real roots of x^3 + b x^2 + c x + d, given as p = {d, c, b, 1}. Returns 1 for three simple roots, 2 when the
 * first two are one double root, 3 for a triple root, and 0 on failure. It expects coefficients of the order of 1. */
int newton3(const double p[4], double roots[3]);

/** The eigenvalues of m, in no particular order, and their unit vectors. m is packed when symmetric is not 0, and full
 * otherwise. The result is that of newton3, except that a diagonal matrix, or one with a positive diagonal and all
 * entries below 5e-6, gives 1 with its diagonal and the identity. While the environment variable ZEL_EIGENV_DDEBUG is
 * set, a decomposition must also pass ZEL5_check_accuracy. */
int ZEL5_eigenv3d(int symmetric, const double* m, double lambda[3], double vp[9]);

/** 1 when the eigenpairs rebuild the packed matrix m to within 1000 * scale, or when symmetric is 0. Otherwise 0, after
 * a dump on standard error, which alone uses the solver's working rows w1, w2, w3 and its result code. */
int ZEL5_check_accuracy(const double* m, const double lambda[3], const double vp[9], const double w1[3],
                        const double w2[3], const double w3[3], double scale, int code, int symmetric);

/** Finds a basis in which the metrics m and n are both diagonal, with the diagonals dm and dn. Returns 1, or 0 when m
 * is singular or there is no such basis (one warning a process), or when a value is below 1e-15. mesh may be null. */
int ZEL5_simred3d(const ZEL5_Mesh* mesh, const double m[6], const double n[6], double dm[3], double dn[3],
                  double vp[9]);

/** Undoes ZEL5_simred3d: rebuilds m from dm when which has the bit 1, and n from dn when it has the bit 2. Returns 1,
 * or 0 with nothing written when vp is singular. */
int ZEL5_updatemet3d_ani(double m[6], double n[6], const double dm[3], const double dn[3], const double vp[9],
                         int which);

/** The metric with the smaller size of m and n along each common direction, brought between the mesh's hmin and hmax,
 * which must be positive. mr may be m or n. Returns 1, or 0 with mr untouched. */
int ZEL5_intersecmet33(const ZEL5_Mesh* mesh, const double m[6], const double n[6], double mr[6]);

/** Another name for ZEL5_recomposeFromEigen: out is the packed A diag(lambda) A^T, for a full n by n matrix A. */
void ZEL5_recompSymCols(int n, double* out, const double* lambda, const double* a);

#ifdef __cplusplus
}
#endif

#endif
