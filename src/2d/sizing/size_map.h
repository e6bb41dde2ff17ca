// The size map of a run: the caller's, or the maximal size, made finer where the curves and the local parameters ask
// for it. The bounds must be settled, and the adjacency and the normals current.
#pragma once

#include "zel2d/types.h"

extern "C" {

int ZEL2D_defsiz_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);
int ZEL2D_defsiz_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

// Gives the ends of required sides the mean length of those sides. The points' counts must be 0.
int ZEL2D_reqVertexSizes(ZEL5_Mesh* mesh, ZEL5_Sol* met, int given);
int ZEL2D_reqEdgeLength_add(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int i);

// Gives vertex i of triangle k the metric of the maximal size.
int ZEL2D_setHmaxMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i);

}  // extern "C"
