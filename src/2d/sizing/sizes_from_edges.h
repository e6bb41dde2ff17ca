// The size map that keeps the present edge lengths. It replaces the record's values, and settles the unset bounds.
#pragma once

#include "zel2d/types.h"

extern "C" {

int ZEL2D_doSol_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);
int ZEL2D_doSol_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

// Truncates a map that has values at the vertices of the triangles only.
int ZEL2D_doSol_truncate(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ani);

}  // extern "C"
