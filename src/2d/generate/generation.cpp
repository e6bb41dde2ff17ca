/*
 * Builds the triangulation in a fixed order: the box first, which supplies the triangles that
 * points are located in, then the points, then the edges, which need their ends as vertices, and
 * last the removal of the box.
 */
#include "2d/generate/generation.h"

#include "2d/generate/box.h"
#include "2d/generate/enforcement.h"
#include "2d/generate/point_insertion.h"
#include "2d/generate/subdomains.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// Without edges nothing bounds a sub-domain, so just the triangles with a corner of the box go.
bool removeBox(ZEL5_Mesh& mesh, const ZEL5_Sol* met) {
  if (mesh.na != 0) return ZEL2D_findSubdomains(&mesh);
  return ZEL2D_markBBtriangles(&mesh, met) && ZEL2D_removeBBtriangles(&mesh);
}

}  // namespace

int ZEL2D_zel2d2(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  mesh->stamp = 0;
  if (!addBox(*mesh, met) || !ZEL2D_insertpointdelone(mesh, met)) return 0;
  if (mesh->params.verbosity > 0) printOut("     Insertion succeed\n");

  if (!ZEL2D_bdryenforcement(mesh, met)) {
    reportError(__func__, "unable to enforce the boundaries.\n");
    return 0;
  }
  if (mesh->params.debug && !ZEL5_meshCheckFn(mesh, 1, 0)) return 0;
  if (!removeBox(*mesh, met)) return 0;

  if (countOf(usedTrias(*mesh)) > 0) return 1;
  reportError(__func__, "no triangle is left. Check that the points span an area and that nsd names a sub-domain.\n");
  return 0;
}
