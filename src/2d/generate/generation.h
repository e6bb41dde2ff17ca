// The triangulation of a domain that is given by its points and edges.
#pragma once

#include "zel2d/types.h"

extern "C" {

// The mesh is scaled, and has no triangles yet but a triangle table and a zeroed adjacency. met may be empty.
// A failure leaves a valid triangulation, or none, which may still include the enclosing box.
int ZEL2D_zel2d2(ZEL5_Mesh* mesh, ZEL5_Sol* met);

}  // extern "C"
