// Removing the parasitic components of a level set: small bubbles, and inner parts that rest on no base reference.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Changes the sign of the components whose area is below the fraction rmc of the mesh's. When base references are
// declared, it also does so for every negative one that touches no side of such a reference. Needs the adjacency.
int ZEL2D_rmc(ZEL5_Mesh* mesh, ZEL5_Sol* ls);

// Never negative.
double ZEL2D_triaArea(const ZEL5_Mesh* mesh, int ip0, int ip1, int ip2);
// The area of the part of triangle k where the interpolated level set has the sign of side, 1 or -1.
double ZEL2D_lsPartArea(const ZEL5_Mesh* mesh, const ZEL5_Sol* ls, int k, int side);

int ZEL2D_isLsBaseReference(const ZEL5_Mesh* mesh, int ref);

}  // extern "C"
