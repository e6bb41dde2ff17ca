// Checks of a mesh's invariants.
#pragma once

#include "zel2d/types.h"

extern "C" {

// For debug runs. Checks the adjacency and the tags; severe adds the balls, base the boundary tags of the analysis.
// Stops at the first fault, and describes each kind of fault once in a process. Needs adja when there are triangles.
int ZEL5_zel2dChkmsh(ZEL5_Mesh* mesh, int severe, int base);

}  // extern "C"
