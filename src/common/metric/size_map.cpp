/*
 * Gives the ends of required edges a size equal to the mean length of those edges. The calls have
 * to come in order: the values at these ends are cleared, each edge adds its length and raises the
 * count at both ends, and the last step divides and marks the point as settled. Until then the
 * first value of a point holds a sum and not a size, and the point's count must start from 0.
 */
#include "common/metric/size_map.h"

#include <algorithm>

#include "common/core/messages.h"
#include "common/core/side_tags.h"

using namespace zel;

namespace {

// Calls settle(point, values) for the points that have counted required edges, and fixes their state.
template <class Settle>
void settleRequiredPoints(ZEL5_Mesh& mesh, ZEL5_Sol& met, Settle settle) {
  bool anySettled = false;
  for (const int ip : usedPoints(mesh)) {
    ZEL5_MeshPoint& point = mesh.points[ip];
    // Points without a counted edge keep their value and state.
    if (point.count == 0) continue;
    settle(point, valuesAt(met, ip));
    point.stamp = ZEL5_SIZEMAP_REQ;
    anySettled = true;
  }
  if (anySettled && isVerbose(mesh, 4)) {
    printOut("\n  -- SIZEMAP CORRECTION : overwritten of sizes at required vertices\n");
  }
}

}  // namespace

int ZEL5_checkDefsizParams(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const char* routine) {
  if (isTalkative(*mesh, 5)) printOut("  ** Defining %stropic map\n", met->size == 1 ? "iso" : "aniso");
  if (mesh->params.hmax < 0) {
    reportError(routine, "negative hmax value.\n");
    return 0;
  }
  return 1;
}

int ZEL5_resetRequiredSizes(const ZEL5_Mesh* mesh, ZEL5_Sol* met, int given) {
  if (!given) return 1;  // freshly allocated, so already cleared
  // A side shared by two triangles may be cleared twice, which does no harm as nothing has been
  // summed yet.
  forEachSide(*mesh, [&](int k, int i) {
    if (!imposesItsLength(mesh->trias[k].tag[i])) return;
    const auto [a, b] = endsOf(mesh->trias[k], i);
    for (const int ip : {a, b}) std::fill_n(valuesAt(*met, ip), met->size, 0.0);
  });
  return 1;
}

int ZEL5_sumLengthAtEnds(ZEL5_Mesh* mesh, ZEL5_Sol* met, int a, int b) {
  const double length = distanceBetween(*mesh, a, b);
  for (const int ip : {a, b}) {
    *valuesAt(*met, ip) += length;
    ++mesh->points[ip].count;
  }
  return 1;
}

int ZEL5_setRequiredSizes_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  settleRequiredPoints(*mesh, *met, [](const ZEL5_MeshPoint& point, double* size) { *size /= point.count; });
  return 1;
}

int ZEL5_setRequiredSizes_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  settleRequiredPoints(*mesh, *met, [mesh](const ZEL5_MeshPoint& point, double* m) {
    // Edges of lengths 1 and 3 leave a sum of 4 and a count of 2, so the inverse size is 0.5 and
    // the metric value 0.25, for a size of 2.
    const double inverseSize = point.count / m[0];
    m[0] = inverseSize * inverseSize;
    // Only the diagonal is written. The other entries are still 0 from the clearing, which makes
    // the metric isotropic.
    if (mesh->dim == 2) {
      m[2] = m[0];
    } else if (isPinned(point) || !(point.tag & KT_RIDGE)) {
      m[3] = m[5] = m[0];
    } else {
      std::fill_n(m + 1, 4, m[0]);  // a ridge point stores five eigenvalues
    }
  });
  return 1;
}
