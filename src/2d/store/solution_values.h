// The table of values of a solution record. ZEL2D_Set_solSize allocates it.
#pragma once

#include "zel2d/solution.h"

namespace zel {

// Raises the record's capacity, and enlarges its values if it has any. A failure is reported and changes nothing.
[[nodiscard]] bool reserveValues(ZEL5_Mesh& mesh, ZEL5_Sol& sol, int capacity);

}  // namespace zel
