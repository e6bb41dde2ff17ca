// The table of values of a solution record. ZEL2D_Set_solSize allocates it.
#pragma once

#include <cstddef>

#include "zel2d/solution.h"

namespace zel {

inline size_t valuesLength(const ZEL5_Sol& sol, int capacity) { return (capacity + size_t{1}) * sol.size; }

// Raises the record's capacity, and enlarges its values if it has any. A failure is reported and changes nothing.
[[nodiscard]] bool reserveValues(ZEL5_Mesh& mesh, ZEL5_Sol& sol, int capacity);

}  // namespace zel
