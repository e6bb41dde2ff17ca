// The normals of the curves, and the smoothing of curves. All need adja and the tags of the analysis.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Computes the normals on the curves of one reference, or on all with kEveryCurve.
int ZEL2D_norver(ZEL5_Mesh* mesh, int ref);

// Smooth the normals, and the positions, of the curve points that are not pinned.
int ZEL2D_regnor(ZEL5_Mesh* mesh);
int ZEL2D_regver(ZEL5_Mesh* mesh);

// Shortens the move of vertex ip to c until the triangle stays positive; 0 when even a thirty-second of it is too much.
int ZEL2D_bisectRegver(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, int ip, double* c);

}  // extern "C"
