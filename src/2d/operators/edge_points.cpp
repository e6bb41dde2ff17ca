/*
 * Carries a pass of splits from the hash of new points to the triangles. pointsOn looks up the
 * three sides of a triangle, and the other functions build on it: propagateMarks turns its answer
 * into masks, splitMarked cuts by those masks, and the withdrawals release points. The masks must
 * be current before splitMarked runs, since it picks triangles by mask but takes the points from
 * the hash.
 */
#include "2d/operators/edge_points.h"

#include "2d/operators/split_patterns.h"
#include "2d/store/free_lists.h"
#include "2d/topology/lookahead.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

namespace zel {

SidePoints pointsOn(const ZEL5_Mesh& mesh, const EdgeHash& hash, int k) {
  SidePoints vx{};
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = endsOf(mesh.trias[k], i);
    const int ip = hash.find(a, b);
    if (ip != 0 && isUsed(mesh.points[ip])) vx[i] = ip;
  }
  return vx;
}

int propagateMarks(ZEL5_Mesh& mesh, const EdgeHash& hash) {
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    prefetchSides(mesh, hash, k);
    const int mask = maskOf(pointsOn(mesh, hash, k));
    // Only a side that is new to the mask counts: going from 1 to 5 counts, going from 3 to 1 does
    // not.
    if (mask & ~mesh.trias[k].splitMask) ++count;
    // Assigned rather than merged, so that a side whose point was withdrawn loses its mark.
    mesh.trias[k].splitMask = mask;
  }
  return count;
}

// The children's masks are 0: none is split again.
int splitMarked(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const EdgeHash& hash) {
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    prefetchSides(mesh, hash, k);
    if (mesh.trias[k].splitMask != 0) count += splitByMask(mesh, met, k, pointsOn(mesh, hash, k).data());
  }
  if (count > 0 && isTalkative(mesh, 5)) printOut("     %7d splitted\n", count);
  return count;
}

void withdraw(ZEL5_Mesh& mesh, const SidePoints& vx) {
  for (const int ip : vx) {
    if (ip != 0) ZEL2D_releasePoint(&mesh, ip);
  }
}

// The highest points go first, which brings the count back; the others fill gaps that collapses had left.
void withdrawAll(ZEL5_Mesh& mesh, const EdgeHash& hash, int npAtStart) {
  for (int ip = mesh.np; ip > npAtStart; --ip) {
    if (isUsed(mesh.points[ip])) ZEL2D_releasePoint(&mesh, ip);
  }
  // A point shared by two triangles is released once, because pointsOn leaves it out as soon as it
  // is no longer in use.
  for (const int k : usedTrias(mesh)) withdraw(mesh, pointsOn(mesh, hash, k));
}

}  // namespace zel
