/*
 * Reads the values stored at a surface point according to its class, and gives them their starting
 * values. A ridge point keeps eigenvalues for two sides, so a side is first chosen from a
 * direction or a normal, and ridgeMetric then rebuilds the matrix on the axes of that side. Other
 * points hold the matrix itself. The exported functions wrap these steps for callers that work
 * with plain arrays.
 */
#include "common/surface/points.h"

#include "zel2d/common/surface.h"

using namespace zel;

namespace {

// The absolute value makes the sign of u and of the normal irrelevant.
double alignment(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, int side, Vec3 u) {
  return std::abs(dot(u, sideNormal(mesh, point, side)));
}

void storeRidgeSide(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, int side, double* m, double* basis) {
  store(ridgeMetric(mesh, met, ip, side), m);
  // The axes are the rows of ridgeAxes; transposing hands them to the caller as columns.
  store(transposed(ridgeAxes(mesh, mesh.points[ip], side)), basis);
}

Sym3 uniformMetric(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, double value) {
  if (isPinned(point)) return isotropic3(value);
  const Mat3 axes = rotationToZ(surfaceNormal(mesh, point, KT_REFERENCE));
  // For a rotation this product is the identity, so the metric is isotropic in this branch too, up
  // to rounding.
  return value * upperTriangle(transposed(axes) * axes);
}

}  // namespace

namespace zel {

// With normals (0, 0, 1) and (1, 0, 0), the direction (1, 0, 0.1) has alignments 0.1 and 1, so
// side 1 is chosen. Given the same vector as a normal, sideFacing chooses side 2.
int sideAlong(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, Vec3 direction) {
  return alignment(mesh, point, 2, direction) < alignment(mesh, point, 1, direction) ? 2 : 1;
}

int sideFacing(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, Vec3 normal) {
  return alignment(mesh, point, 2, normal) > alignment(mesh, point, 1, normal) ? 2 : 1;
}

Sym3 ridgeMetric(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, int side) {
  const double* values = valuesAt(met, ip);
  // The order must match the rows of curveAxes: T, N x T, N. Side 2 reads the slots 0, 2 and 4.
  return alongAxes({values[kAlongRidge], values[acrossRidge(side)], values[alongSideNormal(side)]},
                   ridgeAxes(mesh, mesh.points[ip], side));
}

Sym3 metricTowards(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, Vec3 direction) {
  const ZEL5_MeshPoint& point = mesh.points[ip];
  return isRidge(point) ? ridgeMetric(mesh, met, ip, sideAlong(mesh, point, direction)) : tensor3At(met, ip);
}

}  // namespace zel

int ZEL5_ridgeMetricDir(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, double ux, double uy, double uz,
                        double m[6], double basis[9]) {
  const ZEL5_MeshPoint& point = mesh->points[ip];
  if (!(point.tag & KT_RIDGE)) return 0;
  storeRidgeSide(*mesh, *met, ip, sideAlong(*mesh, point, {ux, uy, uz}), m, basis);
  return 1;
}

int ZEL5_ridgeMetricNormal(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, const double normal[3], double m[6],
                           double basis[9]) {
  const ZEL5_MeshPoint& point = mesh->points[ip];
  if (!(point.tag & KT_RIDGE)) return 0;
  const int side = sideFacing(*mesh, point, toVec3(normal));
  storeRidgeSide(*mesh, *met, ip, side, m, basis);
  // The side, 1 or 2, doubles as the sign of success; 0 means that the point has no ridge tag.
  return side;
}

int ZEL5_metricFromFrame3d(const ZEL5_Mesh*, const double t[3], const double n[3], double alongTangent, double across,
                           double alongNormal, double m[6]) {
  store(alongAxes({alongTangent, across, alongNormal}, curveAxes(toVec3(t), toVec3(n))), m);
  return 1;
}

void ZEL5_initSurfMetricHmax(ZEL5_Mesh* mesh, ZEL5_Sol* met, int keep) {
  const double value = eigenvalueOfSize(mesh->params.hmax);
  for (const int ip : usedPoints(*mesh)) {
    ZEL5_MeshPoint& point = mesh->points[ip];
    // A positive stamp protects a metric that is already set, so stamps must be cleared before a
    // new start.
    if (point.stamp > 0) continue;
    // Ridge points are filled even when keep is set. Their eigenvalues take five slots, and the
    // sixth is zeroed.
    if (isRidge(point))
      std::ranges::copy(std::array{value, value, value, value, value, 0.0}, valuesAt(*met, ip));
    else if (!keep)
      setTensor3(*met, ip, uniformMetric(*mesh, point, value));
    point.stamp = keep ? 1 : 2;
  }
}
