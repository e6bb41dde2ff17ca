// Checks of a mesh's invariants.
#pragma once

#include "zel2d/types.h"

// For debug runs. Checks the adjacency and the tags; severe adds the balls, base the boundary tags of the analysis.
// Stops at the first fault, and describes each kind of fault once in a process. Needs adja when there are triangles.
int ZEL5_zel2dChkmsh(ZEL5_Mesh* mesh, int severe, int base);

namespace zel {

// Neighbours must run through their common side in opposite directions, or they lie on top of each other and no turn
// round a vertex can be trusted; a triangle that names a vertex twice lies on top of itself. Every run checks this of
// its input. Names the first fold. Needs adja.
[[nodiscard]] bool checkNoFolds(const ZEL5_Mesh& mesh);

}  // namespace zel
