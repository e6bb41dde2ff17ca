/*
 * Makes the level lsValue of a function a curve of mesh edges. The sides are tagged first, then
 * the values are snapped and small components removed, and last the triangles are cut and given
 * their references. Hooks bound at the start choose between the domain and the boundary variants
 * of these steps. The first phase that fails ends the run with 0.
 */
#include "2d/levelset/discretisation.h"

#include "2d/levelset/components.h"
#include "2d/levelset/cut.h"
#include "2d/levelset/references.h"
#include "2d/levelset/snapping.h"
#include "2d/topology/adjacency.h"
#include "2d/topology/analysis.h"
#include "2d/topology/edge_transfer.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/levelset/manifold.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

void bindLevelSetHooks(bool onBoundary) {
  ZEL5_snapValuesFn = onBoundary ? ZEL2D_snapLevelSet_bdy : ZEL2D_snapLevelSet;
  ZEL5_resetRefsFn = onBoundary ? ZEL2D_resetRefs_lsbdy : ZEL2D_resetRefs_ls;
  ZEL5_setRefsFn = onBoundary ? ZEL2D_setRefs_lsbdy : ZEL2D_setRefs_ls;
}

bool tagSides(ZEL5_Mesh& mesh) {
  if (!ZEL2D_assignEdge(&mesh)) return failPhase("Problem in setting boundary");
  if (!mesh.params.isosurf) return true;
  if (!ZEL2D_hashTria(&mesh)) return failPhase("Hashing problem");
  return ZEL2D_setadj(&mesh, 0) || failPhase("Problem in function setadj");
}

bool conditionValues(ZEL5_Mesh& mesh, ZEL5_Sol& ls) {
  if (!ZEL5_snapValuesFn(&mesh, &ls)) return failPhase("Wrong input implicit function");
  if (!(mesh.params.rmc > 0)) return true;
  if (mesh.params.iso) return ZEL2D_rmc(&mesh, &ls) || failPhase("Error in removing small parasitic components");
  printOut("\n  ## Warning: rmc option not implemented for boundary isosurface extraction.\n");
  return true;
}

bool cutAlongLevel(ZEL5_Mesh& mesh, ZEL5_Sol& ls, ZEL5_Sol& met) {
  if (!ZEL5_resetRefsFn(&mesh)) return failPhase("Problem in resetting references");
  // The reset above still needs the adjacency to count the walls that lose isoref. The cut does
  // not maintain it, so it goes in between.
  releaseTable(mesh, mesh.adja);
  if (!ZEL2D_cuttri(&mesh, &ls, &met)) return failPhase("Problem in cutting triangles");
  // The references are set once the adjacency is there again, so that they can tell the walls from the inner sides.
  if (!ZEL2D_hashTria(&mesh)) return failPhase("Hashing problem");
  return ZEL5_setRefsFn(&mesh, &ls) || failPhase("Problem in setting references");
}

}  // namespace

int ZEL2D_discretizeLevelSet(ZEL5_Mesh* mesh, ZEL5_Sol* ls, ZEL5_Sol* met) {
  const ZEL5_Params& params = mesh->params;
  bindLevelSetHooks(params.isosurf);
  if (loudness(*mesh) > 3) printOut("  ** ISOSURFACE EXTRACTION %s\n", params.isosurf ? "(BOUNDARY PART)" : "");
  if (mesh->nq != 0) return failPhase("Error: Isosurface extraction not available with hybrid meshes");

  // What follows compares with 0 alone. With lsValue = 0.5, a value of 0.7 becomes 0.2 and lies on
  // the positive side.
  for (int ip = 1; ip <= ls->np; ++ip) ls->values[ip] -= params.lsValue;
  if (!tagSides(*mesh) || !conditionValues(*mesh, *ls) || !cutAlongLevel(*mesh, *ls, *met)) return 0;
  // Comes after the cut, so a failure here leaves the mesh cut and ls still filled.
  if (params.iso && !ZEL5_chkmanimesh(mesh)) return failPhase("No manifold resulting situation");

  // The materials stay: a shape optimisation discretises again and again on one mesh.
  releaseValues(*mesh, *ls);
  return 1;
}
