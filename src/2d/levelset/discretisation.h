// Making the zero level of a function a curve of mesh edges.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Cuts the level lsValue of ls into a scaled mesh that has its adjacency, and gives both sides their references. met
// must be given and may be empty. After a success the adjacency is current and ls is empty. After a failure the mesh
// is conforming, but may lack its adjacency.
int ZEL2D_discretizeLevelSet(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met);

}  // extern "C"
