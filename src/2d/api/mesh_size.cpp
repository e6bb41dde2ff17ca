/*
 * Gives a mesh its counts and tables, checks before a run that mesh and metric are complete, and
 * frees the triangle or edge tables. Sizing discards the old content, so it must come before any
 * setter.
 */
#include "2d/store/capacities.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "zel2d/mesh.h"

using namespace zel;

namespace {

constexpr int kLeastBudgetMB = 39;

// Capacities that the memory parameter has set stay, as long as they hold the mesh.
bool chooseCapacities(ZEL5_Mesh& mesh) {
  const int askedMB = mesh.params.memLimitMB;
  // Limits are computed afresh when no budget was asked for or when a capacity is too small, as
  // with np = 1000 and npmax = 800. Otherwise the capacities are kept and only the budget is
  // judged: 38 is refused, 39 passes.
  if (askedMB <= 0 || mesh.npmax < mesh.np || mesh.ntmax < mesh.nt || mesh.namax < mesh.na) {
    return ZEL2D_computeMeshLimits(&mesh);
  }
  if (askedMB < kLeastBudgetMB) reportError("ZEL2D_Set_meshSize", "not enough memory (%d).\n", askedMB);
  return askedMB >= kLeastBudgetMB;
}

void reportUnsized(const char* routine, const char* reader, const char* setter, const char* record) {
  reportError(routine, "if you don't use the %s function, you must call the %s function to have a valid %s.\n", reader,
              setter, record);
  printErr(" Missing datas.\n");
}

// Null when there is nothing to complain of.
const char* complaintAbout(const ZEL5_Mesh& mesh, const ZEL5_Sol& met) {
  // Missing points or triangles are a complaint in debug mode only.
  if (mesh.params.debug && (mesh.np == 0 || !mesh.points || mesh.nt == 0)) {
    return "  ** MISSING DATA.\n Check that your mesh contains points.\n Exit program.\n";
  }
  if (mesh.dim != 2) return "  ** 2 DIMENSIONAL MESH NEEDED. Exit program.\n";
  if (met.dim != 2) return "  ** WRONG DIMENSION FOR METRIC. Exit program.\n";
  return nullptr;
}

}  // namespace

int ZEL2D_Set_meshSize(ZEL5_Mesh* mesh, int np, int nt, int nquad, int na) {
  if (np < 0 || nt < 0 || nquad < 0 || na < 0) {
    reportError(__func__, "negative number of entities (%d, %d, %d, %d).\n", np, nt, nquad, na);
    return 0;
  }
  if (isVerbose(*mesh) && (mesh->points || mesh->trias || mesh->edges)) reportWarning(__func__, "old mesh deletion.\n");
  clearMesh(*mesh);
  // The counts go in after the old mesh is cleared and before the capacities are chosen, since
  // that choice compares the two.
  mesh->np = np;
  mesh->nt = nt;
  mesh->nq = nquad;
  mesh->na = na;
  restartCursors(*mesh);
  if (chooseCapacities(*mesh) && ZEL2D_allocMeshTables(mesh)) return 1;
  clearMesh(*mesh);
  return 0;
}

int ZEL2D_Chk_meshData(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  // Cursors must stand at the counts. One left part way by an iterating getter fails: a cursor of
  // 5 with np = 10 is refused.
  if (mesh->np != mesh->npCursor || mesh->nt != mesh->ntCursor) {
    reportUnsized(__func__, "ZEL2D_loadMesh", "ZEL2D_Set_meshSize", "mesh");
    return 0;
  }
  if (met->np != met->npCursor) {
    reportUnsized(__func__, "ZEL2D_loadMet", "ZEL2D_Set_solSize", "solution");
    return 0;
  }
  if (const char* complaint = complaintAbout(*mesh, *met)) {
    printErr("%s", complaint);
    return 0;
  }
  if (mesh->ver == 0) mesh->ver = 2;
  if (met->ver == 0) met->ver = 2;
  return 1;
}

void ZEL2D_Free_triangles(ZEL5_Mesh* mesh) {
  // Adjacency describes the triangles and goes with them. The counts drop to 0 so that no loop
  // runs over a released table.
  releaseTable(*mesh, mesh->adja);
  releaseTable(*mesh, mesh->trias);
  mesh->nt = mesh->ntCursor = mesh->ntFree = 0;
}

void ZEL2D_Free_edges(ZEL5_Mesh* mesh) {
  releaseTable(*mesh, mesh->edges);
  releaseTable(*mesh, mesh->bdyPoints);
  mesh->na = mesh->naCursor = mesh->naFree = mesh->nBdyPoints = 0;
}
