/*
 * Supplies points and triangles, enlarging the tables when the free lists run out. A growth first
 * settles a step that the budget can bear, then checks the cost of all the tables involved,
 * resizes them, and raises the capacity last. Points take the solutions' values along, and
 * triangles take the adjacency, whose codes must also stay within 32 bits. New slots join the free
 * list only once the capacity covers them.
 */
#include "2d/store/growth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "2d/store/capacities.h"
#include "2d/store/free_lists.h"
#include "2d/store/solution_values.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

namespace zel {
namespace {

template <class T>
size_t bytesToReach(const T* table, size_t length) {
  // The min keeps the unsigned difference from wrapping when the table is already longer than
  // asked; such a table costs nothing.
  return (length - std::min(length, tableLength(table))) * sizeof(T);
}

// The budget is asked for all tables before any is resized, so that a refusal spends none of it. Should the system
// then fail, a block may be left longer than its capacity says, which is harmless.
bool growPoints(ZEL5_Mesh& mesh, std::initializer_list<ZEL5_Sol*> solutions) {
  const int gain = affordableGrowth(mesh, mesh.npmax, mesh.growthFactor, sizeof(ZEL5_MeshPoint), "larger point table");
  if (gain == 0) return false;
  const int capacity = mesh.npmax + gain;

  size_t bytes = bytesToReach(mesh.points, capacity + 1);
  for (const ZEL5_Sol* sol : solutions) {
    if (hasValues(sol)) bytes += bytesToReach(sol->values, valuesLength(*sol, capacity));
  }
  if (!affords(mesh, bytes, "larger solution")) return false;

  if (!resizeTable(mesh, mesh.points, capacity + 1, "larger point table")) return false;
  for (ZEL5_Sol* sol : solutions) {
    if (sol && !reserveValues(mesh, *sol, capacity)) return false;
  }
  mesh.npmax = capacity;
  // Replacing the head loses no slot because growth happens only when the list is empty. The chain
  // reads npmax, so the new capacity must be set first. Starting at np + 1 also picks up the old
  // last slot, which the previous chain left out.
  mesh.npFree = chainFreePoints(mesh, mesh.np + 1);
  return true;
}

// Lowers the growth factor for good when a full step would take the adjacency codes past 32 bits.
bool keepCodesIn32Bits(ZEL5_Mesh& mesh, const char* routine) {
  const int sides = sidesPerElement(mesh);
  // With 3 sides and ntmax = 600000000 the room is 115827880. A growth factor of 0.2 asks for
  // 120000000 more, so it is lowered to about 0.193.
  const int room = (INT32_MAX - (sides + 2)) / sides - mesh.ntmax;
  if (std::max(1.0, std::floor(mesh.growthFactor * mesh.ntmax)) <= room) return true;
  if (room <= 0) {
    printErr("  ## Error: %s: %d: Unable to reallocate adja array without int overflow.\n", routine, __LINE__);
    return false;
  }
  mesh.growthFactor = static_cast<double>(room) / mesh.ntmax;
  printOut("wantGap has been modified %15f\n", static_cast<float>(room) / static_cast<float>(mesh.ntmax));
  printOut("DwantGap has been modified %15fl\n", mesh.growthFactor);
  return true;
}

bool enlargeTriaTables(ZEL5_Mesh& mesh, const char* routine) {
  if (!keepCodesIn32Bits(mesh, routine)) return false;
  const int gain =
      affordableGrowth(mesh, mesh.ntmax, mesh.growthFactor, sizeof(ZEL5_MeshTriangle), "larger tria table");
  if (gain == 0) return false;
  const int capacity = mesh.ntmax + gain;

  const size_t adjacencyBytes = mesh.adja ? bytesToReach(mesh.adja, adjacencyLength(capacity)) : 0;
  if (!affords(mesh, bytesToReach(mesh.trias, capacity + 1) + adjacencyBytes, "larger adja table")) return false;

  if (!resizeTable(mesh, mesh.trias, capacity + 1, "larger tria table")) return false;
  if (mesh.adja && !resizeTable(mesh, mesh.adja, adjacencyLength(capacity), "larger adja table")) return false;
  // The new slots are not chained here: reserveTrias may still have free slots in its list and
  // appends the new ones after them.
  mesh.ntmax = capacity;
  return true;
}

}  // namespace

int takePoint(ZEL5_Mesh& mesh, Vec2 at, int tag, std::initializer_list<ZEL5_Sol*> solutions) {
  if (mesh.npFree == 0 && !growPoints(mesh, solutions)) return 0;
  // The temporary array lives until the call returns, and the coordinates are copied before that.
  return ZEL2D_takeFreePoint(&mesh, std::array{at.x, at.y}.data(), tag);
}

int takeTria(ZEL5_Mesh& mesh, const char* routine) {
  return reserveTrias(mesh, 1, routine) ? ZEL2D_takeFreeTria(&mesh) : 0;
}

bool reserveTrias(ZEL5_Mesh& mesh, int count, const char* routine) {
  int last = 0;
  int highest = mesh.nt;
  // Looks the link up afresh on each use, because enlarging the table moves the records and would
  // leave a stored reference dangling.
  const auto linkAfterLast = [&]() -> int32_t& { return last != 0 ? nextFree(mesh.trias[last]) : mesh.ntFree; };
  for (int found = 0; found < count; ++found) {
    if (linkAfterLast() == 0) {
      if (!enlargeTriaTables(mesh, routine)) return false;
      // The whole list has been walked by now, so highest lies at or above every slot in it. With
      // nt = 5 and the list 3, 6, 7, the new chain starts at 8 and is hung behind 7.
      linkAfterLast() = chainFreeTrias(mesh, highest + 1);
    }
    last = linkAfterLast();
    highest = std::max(highest, last);
  }
  return true;
}

void reportNoTria() {
  printOut("  ## Error: unable to allocate a new element.\n");
  adviseLargerBudget();
  printExitProgram();
}

}  // namespace zel
