// A run works in the unit box: its absolute thresholds hold there, whatever the caller's units.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Scales the points, the parameters that are lengths, the size map met and the level set or displacement sol, and
// settles the size bounds. Both records may be null or empty. A refusal leaves all of them as they were.
int ZEL5_scaleMesh(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol);
// The way back, which also unsets the bounds that the caller did not give. It cannot fail.
int ZEL5_unscaleMesh(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol);

// The steps of ZEL5_scaleMesh.
int ZEL5_boundingBox(ZEL5_Mesh* mesh);
int ZEL5_scale_meshAndSol(ZEL5_Mesh* mesh, const ZEL5_Sol* met, ZEL5_Sol* sol, double* factor);
int ZEL5_scale_scalarMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, double factor);
int ZEL5_scale_tensorMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, double factor);

}  // extern "C"
