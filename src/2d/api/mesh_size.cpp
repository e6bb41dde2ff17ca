#include "2d/store/capacities.h"
#include "common/core/messages.h"
#include "zel2d/mesh.h"

using namespace zel;

namespace {

constexpr int kLeastBudgetMB = 39;

// Capacities that the memory parameter has set stay, as long as they hold the mesh.
bool chooseCapacities(ZEL5_Mesh& mesh) {
  const int askedMB = mesh.params.memLimitMB;
  if (askedMB <= 0 || mesh.npmax < mesh.np || mesh.ntmax < mesh.nt || mesh.namax < mesh.na) {
    return ZEL2D_computeMeshLimits(&mesh);
  }
  if (askedMB < kLeastBudgetMB) reportError("ZEL2D_Set_meshSize", "not enough memory (%d).\n", askedMB);
  return askedMB >= kLeastBudgetMB;
}

}  // namespace

int ZEL2D_Set_meshSize(ZEL5_Mesh* mesh, int np, int nt, int nquad, int na) {
  if (np < 0 || nt < 0 || nquad < 0 || na < 0) {
    reportError(__func__, "negative number of entities (%d, %d, %d, %d).\n", np, nt, nquad, na);
    return 0;
  }
  if (isVerbose(*mesh) && (mesh->points || mesh->trias || mesh->edges)) reportWarning(__func__, "old mesh deletion.\n");
  clearMesh(*mesh);
  mesh->np = np;
  mesh->nt = nt;
  mesh->nq = nquad;
  mesh->na = na;
  restartCursors(*mesh);
  if (chooseCapacities(*mesh) && ZEL2D_allocMeshTables(mesh)) return 1;
  clearMesh(*mesh);
  return 0;
}
