// The metric of a point on a curve: fine enough along the curve to follow it, and of the maximal size across it.
#pragma once

#include "zel2d/types.h"

extern "C" {

// For vertex i of triangle k. Fails, and writes nothing, unless exactly two curve sides meet there.
int ZEL2D_defmetbdy_2d(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i);

}  // extern "C"
