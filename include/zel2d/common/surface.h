/* Metrics, areas and qualities on a triangulated surface in space. The 2-D module uses none of them.
 *
 * A metric is packed as m11, m12, m13, m22, m23, m33, and met holds six values for each point. What a point stores
 * depends on its tag:
 *
 *   singular   KT_CORNER, KT_REQUIRED or KT_NONMANIFOLD. It has no normal.
 *   ridge      KT_RIDGE, and not singular. Its n is the tangent T, and bdyPoints[extra] holds the normals N1 and N2 of
 *              its two sides. Its values are no matrix: they are the eigenvalues along T, N1 x T, N2 x T, N1 and N2,
 *              and a 0.
 *   reference  KT_REFERENCE. Its n is the tangent, and N1 is its normal.
 *   regular    Its n is its normal.
 *
 * The ten control points of a cubic Bezier patch are the three vertices, then two on each side i, from vertex i + 1
 * towards vertex i + 2, then the centre. The local frame of a point has its origin there and the axes r, which
 * ZEL5_rotmatrix gives for its normal. upper and lower are the largest and the smallest eigenvalue allowed.
 *
 * No pointer may be null, unless it is said not to be read. A routine that warns does so once in a process. */
#ifndef ZEL2D_COMMON_SURFACE_H
#define ZEL2D_COMMON_SURFACE_H

#include "zel2d/common/hooks.h"
#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Metrics from the geometry */

/** Gives the size hmax to the points in use whose stamp is not positive, and stamps them 2. With keep, only ridge
 * points are written, and the stamp is 1. */
void ZEL5_initSurfMetricHmax(ZEL5_Mesh* mesh, ZEL5_Sol* met, int keep);

/** Adds four points of a patch round its vertex i, which lies at origin, to the normal equations of the fit
 * z = a u^2 + b v^2 + c u v; sums and rightSums start out as zeros. The control points are rewritten in the local
 * frame. neighbours[3k + 1] to neighbours[3k + 3] hold the patch's next vertex in that frame. work is scratch. */
void ZEL5_addBezierSamples(int k, const double origin[3], int i, double controls[10][3], const double r[9],
                           double work[3], const double* neighbours, double sums[6], double rightSums[3]);

/** Solves the fit into quadric, and writes the metric that keeps a regular point's surface within hausd. A flat fit
 * gives lower in all directions and leaves quadric alone. Returns 1, or 0 with a warning and nothing written when the
 * fit is singular. The mesh is not read. */
int ZEL5_solveDefmetregSys(const ZEL5_Mesh* mesh, const double r[9], double quadric[3], const double sums[6],
                           const double rightSums[3], double m[6], double upper, double lower, double hausd);

/** The same, with the mesh's hausd, for a point on a curve that runs to the two neighbours. work ends holding the 2x2
 * metric that the curve alone asks for. */
int ZEL5_solveDefmetrefSys(const ZEL5_Mesh* mesh, const ZEL5_MeshPoint* point, const int32_t neighbours[2],
                           const double r[9], double work[3], const double sums[6], const double rightSums[3],
                           double m[6], double upper, double lower);

/** For 2x2 metrics: raises the eigenvalues of m to the values of n along them, but not over 1 / hmin^2. Always 1. */
int ZEL5_clipMetricInBasis(const ZEL5_Mesh* mesh, const double m[3], const double n[3], double out[3]);

/** The eigenvalue that keeps within hausd the curve that leaves a corner of the patch. Its direction in the last two
 * barycentric weights is (d[1], d[2]) at corner 0, (d[0], d[1]) at corner 1, and (d[2], d[0]) at corner 2. 0 when the
 * curve has no tangent. */
double ZEL5_bezierEdgeCurvature(const ZEL5_Mesh* mesh, int corner, const double d[3], const ZEL5_BezierPatch* patch,
                                double upper, double lower);

/** The inner control points of the cubic from point p to point q: along their tangents when isRidge is set, else in
 * their tangent planes. reference is read only then, at an end on a ridge, whose side it chooses. */
void ZEL5_bezierEdgeCtrl3d(const ZEL5_Mesh* mesh, int p, int q, double first[3], double second[3], int isRidge,
                           const double reference[3]);

/** The eigenvalue that keeps within hausd the ridge from point p, which lies at origin, to its two neighbours. */
double ZEL5_ridgeCurvatureMetric(const ZEL5_Mesh* mesh, const double origin[3], int p, const int32_t neighbours[2],
                                 double upper, double lower);

/* Frames */

/** The metric of a ridge point on the side along which the direction u runs. The columns of basis are T, N x T and that
 * side's normal N. Returns 1, or 0 with nothing written when the point is not tagged KT_RIDGE. */
int ZEL5_ridgeMetricDir(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, double ux, double uy, double uz,
                        double m[6], double basis[9]);
/** The same on the side whose normal is nearer to the given one. Returns that side, 1 or 2, or 0. */
int ZEL5_ridgeMetricNormal(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, const double normal[3], double m[6],
                           double basis[9]);

/** The metric with the given eigenvalues along t, n x t and n. Always 1. The mesh is not read. */
int ZEL5_metricFromFrame3d(const ZEL5_Mesh* mesh, const double t[3], const double n[3], double alongTangent,
                           double across, double alongNormal, double m[6]);

/** Carries the metric m from the tangent plane of the unit normal from to that of the unit normal to. Returns 1, or 0
 * with nothing written when its direction of largest size lies along to. mesh and unused are not read. */
int ZEL5_tangentMetricTo3d(const ZEL5_Mesh* mesh, const double from[3], const double m[6], const double* unused,
                           const double to[3], double out[6]);

/* Changing the stored metrics */

/** Intersects the metric of point ip with an external one, within hmin and hmax. v is the tangent of a ridge point, the
 * normal of another, and not read at a singular one. Returns 1, or 0 with a warning; when the two have no positive
 * intersection, the point is left with the external metric. */
int ZEL5_zelIntextmet(const ZEL5_Mesh* mesh, ZEL5_Sol* met, int ip, const double external[6], const double v[3]);

/** Lowers the larger of the sizes along an edge of the triangle, so that it exceeds the other by no more than hgrad
 * times the edge's length. Returns the end that changed, or -1. */
int ZEL5_gradSurfEdge_ani(const ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int ip1, int ip2);

/** Brings the sizes of target within hgradreq times the edge's length of those of source. Returns 1 when they changed,
 * else 0. */
int ZEL5_gradSurfEdgeReq_ani(const ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int source,
                             int target);

/* Areas and qualities. All are 0 for a degenerate triangle. */

/** The Euclidean area. met is not read. */
double ZEL5_surfTriArea_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);
/** Twice the area of the flat triangle, in the mean of three metrics. */
double ZEL5_triArea3d_ani(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const double m0[6], const double m1[6],
                          const double m2[6]);
/** Twice the area of the patch that ZEL5_bezierPatchFn builds, in the metrics of the three vertices, given one after
 * the other. 0 when the hook fails or is not bound. */
double ZEL5_surfTriArea_ani(const ZEL5_Mesh* mesh, const double metrics[18], const ZEL5_MeshTriangle* tria);
/** The same in the stored metrics; a ridge point takes that of the triangle's side. */
double ZEL5_surfTriAreaRidge_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);

/** Twice the area over the sum of the squared sides; 1 / (2 sqrt 3) at best. met is not read. */
double ZEL5_surfTriQual_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);
/** The same in the mean of the vertices' values, all read as matrices. */
double ZEL5_surfTriQual_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);
/** The same, where a ridge point takes the metric of the triangle's side. */
double ZEL5_surfTriQualRidge_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);

#ifdef __cplusplus
}
#endif

#endif
