// The references on the two sides of the level: those of the triangles, or in boundary mode (_lsbdy) those of the
// reference sides.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Before the cut: back to the materials' own references, and an earlier curve loses isoref. So does any other side or
// point of that reference: a warning counts the boundary sides, which the adjacency, when there, tells apart. 0 when a
// reference belongs to no material.
int ZEL2D_resetRefs_ls(ZEL5_Mesh* mesh);
int ZEL2D_resetRefs_lsbdy(ZEL5_Mesh* mesh);

// After the cut: by the sign of the level set, and the level itself takes isoref, but for the sides on the boundary of
// the domain, which the adjacency, when there, tells apart. With iso = 2 a side beside a triangle on which the level
// vanishes takes it only where iso = 1 would part the references.
int ZEL2D_setRefs_ls(ZEL5_Mesh* mesh, ZEL5_Sol* ls);
int ZEL2D_setRefs_lsbdy(ZEL5_Mesh* mesh, ZEL5_Sol* ls);

}  // extern "C"
