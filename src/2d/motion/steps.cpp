/*
 * Finds how much of a displacement the triangles can take, and moves the points by that much.
 * Trial steps are judged by the quality the moved triangles would have, without touching the mesh.
 * The mover then leaves in the displacement only what remains, from which the next search starts.
 */
#include "2d/motion/steps.h"

#include "2d/topology/quality.h"
#include "common/algebra/vec2.h"
#include "common/core/entities.h"

using namespace zel;

namespace {

constexpr double kLeastQuality = 1e-6;
constexpr double kDegradation = 0.5;

Vec2 movedPosition(const ZEL5_Mesh& mesh, const ZEL5_Sol& disp, int ip, double fraction) {
  return disp.values ? position(mesh, ip) + fraction * toVec2(valuesAt(disp, ip)) : position(mesh, ip);
}

double movedQuality(const ZEL5_Mesh& mesh, const ZEL5_Sol& disp, int k, double fraction) {
  const auto corner = [&](int i) { return movedPosition(mesh, disp, mesh.trias[k].v[i], fraction); };
  return isoQuality(corner(0), corner(1), corner(2));
}

}  // namespace

int ZEL2D_countInvalidTrias(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, int16_t t, int32_t* list) {
  int count = 0;
  for (const int k : usedTrias(*mesh)) {
    // Written so that a quality that has overflowed into NaN is invalid.
    if (movedQuality(*mesh, *disp, k, fractionOf(t)) >= kLeastQuality) continue;
    // Without a list the caller only asks whether there is one.
    if (!list) return 1;
    list[count++] = k;
  }
  return count;
}

int16_t ZEL2D_bisectDisplacement(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, int16_t* lastt, int16_t tmax,
                                 StepTest test) {
  *lastt = 0;
  if (!test(mesh, disp, tmax, nullptr)) return tmax;
  int16_t tmin = 0;
  // tmax has failed, and tmin has passed or is 0. If steps up to 5 pass, a tmax of 8 leads through
  // 4, 6 and 5 to 5.
  while (tmax - tmin > 1) {
    const auto t = static_cast<int16_t>((tmin + tmax) / 2);
    (test(mesh, disp, t, nullptr) ? tmax : tmin) = t;
  }
  if (!test(mesh, disp, tmax, nullptr)) return tmax;
  if (tmin == 0) *lastt = tmax;
  return tmin;
}

int ZEL2D_moveMeshFraction(ZEL5_Mesh* mesh, ZEL5_Sol* disp, int16_t t, int step) {
  if (!disp->values) return 1;
  const double fraction = fractionOf(t);
  // Marking comes before moving, since both qualities start from the old positions.
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    const double before = ZEL2D_quality_iso(mesh, nullptr, &tria);
    if (movedQuality(*mesh, *disp, k, fraction) < kDegradation * before) tria.mark = step;
  }
  for (const int ip : usedPoints(*mesh)) {
    store(movedPosition(*mesh, *disp, ip, fraction), mesh->points[ip].c);
    // A vector of length 4 with fraction 0.25 moves its point by 1 and keeps 3.
    store((1 - fraction) * toVec2(valuesAt(*disp, ip)), valuesAt(*disp, ip));
  }
  return 1;
}
