/* The process-wide function pointers through which the common layer reaches the 2-D module, and the remeshing reaches
 * the isotropic or the anisotropic form of an operation. All start out null. Creating a mesh binds the common hooks;
 * every run binds the common and the metric hooks anew, and they keep that binding when it ends. */
#ifndef ZEL2D_COMMON_HOOKS_H
#define ZEL2D_COMMON_HOOKS_H

#include "zel2d/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Metric hooks */

/** Defines the size map from the geometry and the local parameters. */
extern int (*ZEL5_sizeMapFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);
/** Gives point ip the metric at fraction s of side i of triangle k. */
extern int (*ZEL5_interpMetricFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i, int ip, double s);
/** The length of the edge between two points, in the metric. */
extern double (*ZEL5_edgeLengthFn)(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip1, int ip2);
/** Grades the sizes away from the required entities. */
extern int (*ZEL5_gradRequiredFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);
/** The quality of a triangle, not normalised. */
extern double (*ZEL5_qualityFn)(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria);
/** Grades the sizes. */
extern int (*ZEL5_gradationFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);
/** Defines the size map from the lengths of the present edges. */
extern int (*ZEL5_sizeFromEdgesFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);
/** Sets the sizes at the ends of required edges. */
extern int (*ZEL5_requiredSizesFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/* Common hooks */

/** Checks the mesh's consistency; severe adds the balls, base the tags of the analysis. */
extern int (*ZEL5_meshCheckFn)(ZEL5_Mesh* mesh, int severe, int base);
/** The number that triangle k has once the mesh is packed; 0 when it is not in use. */
extern int (*ZEL5_triaOrdinalFn)(const ZEL5_Mesh* mesh, int k);
/** The number that point ip has once the mesh is packed; 0 when it is not in use. */
extern int (*ZEL5_pointOrdinalFn)(const ZEL5_Mesh* mesh, int ip);
/** Grades the metrics of one edge. The result has bit 1 set when that of ip1 changed, bit 2 for ip2. */
extern int (*ZEL5_gradEdgeFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int ip1, int ip2);
/** Grades the metric of target from that of source; not 0 when it changed. */
extern int (*ZEL5_gradEdgeReqFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int source, int target);
/** Brings the sizes of an anisotropic metric between hmin and hmax. */
extern int (*ZEL5_truncateAniFn)(ZEL5_Mesh* mesh, ZEL5_Sol* met);

/* Level-set hooks, bound by each discretisation */

/** Brings the references back to their materials, before the cut. */
extern int (*ZEL5_resetRefsFn)(ZEL5_Mesh* mesh);
/** Gives the two sides of the level their references, after the cut. */
extern int (*ZEL5_setRefsFn)(ZEL5_Mesh* mesh, ZEL5_Sol* sol);
/** Snaps level-set values that are nearly zero. */
extern int (*ZEL5_snapValuesFn)(ZEL5_Mesh* mesh, ZEL5_Sol* sol);

/** The cubic Bezier patch of a surface triangle. */
typedef struct ZEL5_BezierPatch {
  double b[10][3]; /**< control points */
} ZEL5_BezierPatch;

/** Builds the patch of a triangle. The library never binds it: a surface module does. */
extern int (*ZEL5_bezierPatchFn)(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, ZEL5_BezierPatch* patch,
                                 int8_t flag);

#ifdef __cplusplus
}
#endif

#endif
