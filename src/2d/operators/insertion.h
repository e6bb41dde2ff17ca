// Inserting a point of the table into the triangle that holds it, which becomes three. Nothing is swapped afterwards.
#pragma once

#include "zel2d/types.h"

extern "C" {

// 0, with nothing changed, when the point is not well inside the triangle or the triangle table cannot grow.
int ZEL2D_splitbar(ZEL5_Mesh* mesh, int k, int ip);

}  // extern "C"

namespace zel {

// The least doubled area of a triangle that an insertion makes.
constexpr double kLeastInsertedArea = 1e-15;

// Whether each of the three parts would have that area.
bool isWellInside(const ZEL5_Mesh& mesh, int k, int ip);

}  // namespace zel
