// The remeshing phase of a run. The mesh must be scaled and analysed, and the metric hooks bound.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Makes the geometric mesh, defines and grades the size map on it, and adapts the mesh to that map. After a failure
// the mesh is still conforming, but may lack its adjacency.
int ZEL2D_adaptDriver(ZEL5_Mesh* mesh, ZEL5_Sol* met);

// Splits, collapses and swaps until the edges roughly have their lengths. checkKind is a zel::CheckKind.
int ZEL2D_anatri(ZEL5_Mesh* mesh, ZEL5_Sol* met, int checkKind);

// Brings the lengths in the metric close to one, and smooths. It cannot fail: without memory it stops splitting.
int ZEL2D_adaptLoop(ZEL5_Mesh* mesh, ZEL5_Sol* met);

}  // extern "C"
