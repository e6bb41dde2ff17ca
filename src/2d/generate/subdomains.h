// The regions into which the edges part the triangulation of the box.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Removes the box and the region round it. Sub-domain j, counted in the order of the lowest triangle numbers, gets the
// reference j + 1; with the parameter nsd only that one stays, with the reference nsd. 0 when memory runs out.
int ZEL2D_findSubdomains(ZEL5_Mesh* mesh);

}  // extern "C"
