/* Self-tests of the matrix and metric routines, and the tools that they use.
 *
 * A test returns 1 when all its checks pass. Otherwise it returns 0: after one line on standard error when a result is
 * off or not a number, and silently when the routine under test fails. The tolerances are absolute and close to the
 * rounding error, so the caller should give entries of moderate size. Full matrices are stored by rows, symmetric ones
 * as their upper triangle by rows, and the rows of vp are unit vectors. No pointer may be null unless it is said. */
#ifndef ZEL2D_COMMON_SELF_TESTS_H
#define ZEL2D_COMMON_SELF_TESTS_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Tests that hold their own data. Each is named for the routine that it runs. */

int ZEL5_test_invmat22(void);
int ZEL5_test_invmat33(void);
int ZEL5_test_transpose3d(void);
int ZEL5_test_dotprod(void);
int ZEL5_test_crossprod3d(void);
int ZEL5_test_mn(void);
int ZEL5_test_rotmatrix(void);
int ZEL5_test_rmtr(void);
int ZEL5_test_updatemet2d_ani(void);
int ZEL5_test_updatemet3d_ani(void);

/** Needs 0 < hmin <= 1 / sqrt(500) and hmax >= 0.1. */
int ZEL5_test_intersecmet22(const ZEL5_Mesh* mesh);
/** Needs 0 < hmin <= 0.05 and hmax >= 1 / sqrt(8). */
int ZEL5_test_intersecmet33(const ZEL5_Mesh* mesh);

/* Tests on the caller's data. The expected dm and lambda must rise; the signs of the vectors do not matter. */

/** m and n must reduce to dm and dn in the basis vp, and be rebuilt from there. mesh may be null. */
int ZEL5_test_simred2d(const ZEL5_Mesh* mesh, const double m[3], const double n[3], const double dm[2],
                       const double dn[2], const double vp[4]);
int ZEL5_test_simred3d(const ZEL5_Mesh* mesh, const double m[6], const double n[6], const double dm[3],
                       const double dn[3], const double vp[9]);

/** m must have the eigenpairs lambda and vp, and be rebuilt from those that are computed. In 3-D the computed vectors
 * need only be orthogonal. */
int ZEL5_test_eigenvmatsym2d(const double m[3], const double lambda[2], const double vp[4]);
int ZEL5_test_eigenvmatsym3d(const double m[6], const double lambda[3], const double vp[9]);

/** The same for a full matrix; ivp is the inverse of vp. In 2-D the eigenvalues must differ; in 3-D the computed
 * vectors are not compared. */
int ZEL5_test_eigenvmatnonsym2d(const double m[4], const double lambda[2], const double vp[4], const double ivp[4]);
int ZEL5_test_eigenvmatnonsym3d(const double m[9], const double lambda[3], const double vp[9], const double ivp[9]);

/* Tools, for n = 2 or 3 */

/** out is the packed V^T diag(lambda) V. */
void ZEL5_recompSymRows(int n, double* out, const double* lambda, const double* vp);
/** out is the full V^T diag(lambda) W^T; for W = V^-1, the matrix that has these eigenpairs. */
void ZEL5_recompNonsym(int n, double* out, const double* lambda, const double* vp, const double* ivp);

/** The symmetric matrix that has these eigenpairs. Always 1. */
int ZEL5_eigenRecompSym2d(double out[3], const double lambda[2], const double vp[4]);
int ZEL5_eigenRecompSym3d(double out[6], const double lambda[3], const double vp[9]);
/** The full matrix that has these eigenpairs. Returns 1, or 0 with nothing written when vp is singular. */
int ZEL5_eigenRecompNonsym2d(double out[4], const double lambda[2], const double vp[4]);
int ZEL5_eigenRecompNonsym3d(double out[9], const double lambda[3], const double vp[9]);

/** Decomposes m, which is packed when symmetric is not 0, and rebuilds it into out. Returns 1, or 0 with nothing
 * written when a step fails, as it does for a full 2x2 matrix with a double eigenvalue. */
int ZEL5_eigenDecompRecomp(int n, int symmetric, const double* m, double* out);

/** Sorts lambda upwards, and the rows of vp with it. work is scratch and perm receives the order; both hold n. */
void ZEL5_sortEigenPairs(int n, double* lambda, double* vp, double* work, int8_t* perm);
/** The same for dm, with dn carried along. */
void ZEL5_sortTwoEigenPairs(int n, double* dm, double* dn, double* vp, double* work, int8_t* perm);

#ifdef __cplusplus
}
#endif

#endif
