// The gradation of the metrics of the plane.
#pragma once

#include "zel2d/types.h"

// The standard gradation: over an edge of metric length L, the sizes may change by the ratio exp(L * hgrad). Fails
// only for want of memory. Its name lacks the library's prefix, so it keeps C++ linkage: no C name of a caller's can
// then clash with it.
int lissmet_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

extern "C" {

// The edge hooks: along each common direction, the size may change by hgrad, or hgradreq, times the edge's length.
// They return which of the two metrics changed.
int ZEL2D_gradEdge_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int a, int b);
int ZEL2D_gradEdgeReq_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int source, int target);

// Lowers the larger of the sizes of dm[i] and dn[i] to within dh of the other, and adds its bit to changes.
void ZEL2D_gradEigenPair(double* dm, double* dn, double dh, int i, int* changes);

}  // extern "C"
