// Making the edges of the table sides of the triangulation, by random swaps among the triangles that each one crosses.
#pragma once

#include <ctime>

#include "zel2d/types.h"

extern "C" {

// 1 when every edge is a side in the end; else 0, after a report that names one that is not.
int ZEL2D_bdryenforcement(ZEL5_Mesh* mesh, const ZEL5_Sol* met);

}  // extern "C"

namespace zel {

// What seeds the swaps of each edge. Tests put their own clock here.
inline std::time_t (*swapClock)(std::time_t*) = std::time;

}  // namespace zel
