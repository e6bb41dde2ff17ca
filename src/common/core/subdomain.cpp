/*
 * Keeps one sub-domain by marking points as removed, releasing the triangles of other references
 * and taking back what is still needed. The stamp links the steps: it is 0 after the first, and 1
 * once a triangle had the point.
 */
#include "common/core/subdomain.h"

#include "common/core/entities.h"
#include "common/core/sides.h"

using namespace zel;

void ZEL5_markPointsUnused(ZEL5_Mesh* mesh) {
  for (const int ip : usedPoints(*mesh)) {
    mesh->points[ip].stamp = 0;
    mesh->points[ip].tag |= KT_REMOVED;
  }
}

void ZEL5_deleteOtherDomains(ZEL5_Mesh* mesh, int nsd, int (*releaseTria)(ZEL5_Mesh*, int)) {
  for (const int k : usedTrias(*mesh)) {
    for (const int ip : mesh->trias[k].v) mesh->points[ip].stamp = 1;
    if (mesh->trias[k].ref == nsd) continue;
    // This reads the adjacency of triangle k, so it comes before the release.
    detachNeighbours(*mesh, k);
    releaseTria(mesh, k);
  }
}

void ZEL5_keepUsedPoints(ZEL5_Mesh* mesh, int (*releasePoint)(ZEL5_Mesh*, int)) {
  for (int ip = 1; ip <= mesh->np; ++ip) {
    if (mesh->points[ip].stamp == 0 && isRequired(mesh->points[ip])) markUsed(mesh->points[ip]);
  }
  markElementVerticesUsed(*mesh);
  while (mesh->np > 0 && !isUsed(mesh->points[mesh->np])) releasePoint(mesh, mesh->np);
}
