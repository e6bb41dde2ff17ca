/*
 * Computes the normals of curve points by following each curve both ways from the first point
 * still waiting for one. A point's count field marks it as done, so markPointsToVisit has to run
 * before the sweeps.
 */
#include "2d/topology/normals.h"

#include "2d/store/free_lists.h"
#include "2d/topology/analysis.h"
#include "2d/topology/ball_walk.h"
#include "2d/topology/balls.h"
#include "common/core/entities.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

bool awaitsNormal(const ZEL5_MeshPoint& point) { return point.count == 0 && !isSingular(point); }

// Follows the curve one way from the corner, so that all its normals point to the same side. Returns how many it
// computed; 0 on failure.
int sweepCurve(ZEL5_Mesh& mesh, int corner, Turn turn, const char* routine) {
  int computed = 0;
  // The start is computed before the test, because the backward sweep begins at a point that the
  // forward one has already marked. A return of 0 can therefore only mean failure.
  do {
    const auto [k, i] = decode(corner);
    const int ip = vertexAt(mesh, corner);
    // Marked before moving on, so that a closed curve ends when it comes back to its start.
    mesh.points[ip].count = 1;
    int left, right;
    if (!ZEL2D_boulen(&mesh, k, i, &left, &right, mesh.points[ip].n)) {
      reportError(routine, "Impossible to calculate normal vector at vertex %d.\n", ZEL2D_packedPointIndex(&mesh, ip));
      return 0;
    }
    ++computed;
    corner = spokeAt(turn, turn == Turn::forward ? right : left).farCorner();
  } while (awaitsNormal(mesh.points[vertexAt(mesh, corner)]));
  return computed;
}

}  // namespace

int ZEL2D_norver(ZEL5_Mesh* mesh, int ref) {
  markPointsToVisit(*mesh, ref);
  int total = 0;
  for (const int k : usedTrias(*mesh)) {
    for (int i = 0; i < 3; ++i) {
      const ZEL5_MeshPoint& point = mesh->points[mesh->trias[k].v[i]];
      if (!isOnCurve(point) || !awaitsNormal(point)) continue;
      for (const Turn turn : {Turn::forward, Turn::backward}) {
        const int computed = sweepCurve(*mesh, codeOf(k, i), turn, __func__);
        if (computed == 0) return 0;
        total += computed;
      }
    }
  }
  if (loudness(*mesh) > 3 && total > 0) printOut("     %d calculated normal vectors\n", total);
  return 1;
}
