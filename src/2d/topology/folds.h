// Whether the triangles of an input lie side by side.
#pragma once

#include "zel2d/types.h"

namespace zel {

// The operators judge by areas alone. Where triangles lie on top of each other that lets them make an edge twice, or
// remove a point that is still in use, so every run checks this of its input. Flat triangles pass, and so do boundaries
// that touch or cross, as the lips of a crack may. Names the first fault. Needs adja.
[[nodiscard]] bool checkNoFolds(const ZEL5_Mesh& mesh);

}  // namespace zel
