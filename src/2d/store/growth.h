// Taking a slot, and enlarging the table when it is full. A growth moves the table: hold indices across these calls,
// never references. It is all or nothing: after a failure every table has its contents and its capacity.
//
// A failure prints the reason (the budget's refusal, say); the caller adds what it could not do.
#pragma once

#include <initializer_list>

#include "common/algebra/vec2.h"
#include "zel2d/types.h"

namespace zel {

// A new point, or 0. The values of the solutions, which may be null or empty, grow with the point table.
[[nodiscard]] int takePoint(ZEL5_Mesh& mesh, Vec2 at, int tag, std::initializer_list<ZEL5_Sol*> solutions);

// A new, zeroed triangle, or 0. The adjacency, when there is one, grows with the table.
[[nodiscard]] int takeTria(ZEL5_Mesh& mesh, const char* routine);

// Makes sure that the next count takes of a triangle succeed. It does not change which slots they get.
[[nodiscard]] bool reserveTrias(ZEL5_Mesh& mesh, int count, const char* routine);

// What an operator prints, on standard output, when it gets no triangle.
void reportNoTria();

}  // namespace zel
