/* Small matrices. A full one is stored by rows; a symmetric 3x3 one is packed as m11, m12, m13, m22, m23, m33. No
 * pointer may be null, and nothing is printed. A routine that can fail returns 1, or 0 with its output untouched. */
#ifndef ZEL2D_COMMON_MATRICES_H
#define ZEL2D_COMMON_MATRICES_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Transposes a in place. */
void ZEL5_transpose3d(double a[9]);
/** out = M N, which is not symmetric in general. */
void ZEL5_mn(const double m[6], const double n[6], double out[9]);
/** out = R M R^T, for any R. Always 1. */
int ZEL5_rmtr(const double r[9], const double m[6], double out[6]);
/** The rotation that sends the unit vector n to (0, 0, 1). Within 1e-3 of the z axis, n is taken to lie on it. Always
 * 1. */
int ZEL5_rotmatrix(const double n[3], double r[9]);

/** Inverts a; fails when |det| < 1e-6. */
int ZEL5_invmat22(const double a[4], double out[4]);
/** Inverts a; fails when |det| < 1e-30. */
int ZEL5_invmat33Plain(const double a[9], double out[9]);
/** The same, except that a matrix whose off-diagonal entries are all below 1e-6 is taken as diagonal; it then fails
 * only when an entry of the diagonal has no finite reciprocal. */
int ZEL5_invmat33(const double a[9], double out[9]);
/** Like ZEL5_invmat33, for a symmetric matrix and down to |det| = 1e-200. */
int ZEL5_invmatSym33(const double m[6], double out[6]);
/** Solves A x = b; fails when |det| < 1e-30 once the smallest diagonal entry has been scaled to 1. */
int ZEL5_solveSym33(const double a[6], const double b[3], double x[3]);

/** Fills perm so that values[perm[0]], values[perm[1]], ... rise. n is at most 127. */
void ZEL5_sortPermutation(int n, const double* values, int8_t* perm);
/** Reorders the n entries a[start + i * stride]: the i-th becomes the old perm[i]-th. work holds n values. */
void ZEL5_permuteStrided(int n, int start, int stride, double* a, double* work, const int8_t* perm);
/** The largest |a[i] - b[i]| over n entries; 0 for none, and not a number when one of them is not. */
double ZEL5_maxAbsDiff(int n, const double* a, const double* b);

#ifdef __cplusplus
}
#endif

#endif
