#include "2d/store/solution_values.h"

#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"

using namespace zel;

namespace zel {

bool reserveValues(ZEL5_Mesh& mesh, ZEL5_Sol& sol, int capacity) {
  const size_t length = valuesLength(sol, capacity);
  const bool isShort = sol.values && tableLength(sol.values) < length;
  if (isShort && !resizeTable(mesh, sol.values, length, "larger solution")) return false;
  sol.npmax = capacity;
  return true;
}

}  // namespace zel

int ZEL2D_Set_solSize(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int entity, int np, int type) {
  if (sol->values && isVerbose(*mesh)) reportWarning(__func__, "old solution deletion.\n");
  if (entity != ZEL5_Vertex) {
    reportError(__func__, "zel2d need a solution imposed on vertices.\n");
    return 0;
  }
  if (np < 0 || np > mesh->npmax) {
    reportError(__func__, "the number of solutions (%d) must lie between 0 and %d.\n", np, mesh->npmax);
    return 0;
  }
  if (type < ZEL5_Scalar || type > ZEL5_Tensor) {
    reportError(__func__, "type of solution not yet implemented.\n");
    return 0;
  }

  // A refusal changes nothing: the size and the type keep agreeing, as scaling goes by one and unscaling by the other,
  // and the old values stay unless the new ones fit in their place.
  const int size = type;  // in the plane, the code of a type is also its number of values
  const size_t bytes = (mesh->npmax + size_t{1}) * size * sizeof(double), freed = blockBytes(sol->values);
  if (np > 0 && bytes > freed && !affords(*mesh, bytes - freed, "initial solution", OnRefusal::exitLine)) return 0;
  if (np > 0 || size != sol->size) releaseValues(*mesh, *sol);
  sol->type = type;
  sol->size = size;
  sol->dim = 2;
  if (np == 0) return 1;

  sol->npmax = mesh->npmax;
  if (!allocateTable(*mesh, sol->values, valuesLength(*sol, sol->npmax), "initial solution", OnRefusal::exitLine)) {
    return 0;
  }
  sol->np = sol->npCursor = np;
  return 1;
}
