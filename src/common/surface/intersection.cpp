// Intersecting the metric that the geometry gave a point with one that comes from outside.
#include "common/algebra/eigen3d.h"
#include "common/core/messages.h"
#include "common/surface/points.h"
#include "common/surface/tangent_frame.h"
#include "zel2d/common/algebra2d.h"
#include "zel2d/common/surface.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "ZEL5_zelIntextmet";

// The result is returned even when it failed, so callers must test failed() before they use the
// values. The warning is used up only by a failure, since first() is not reached otherwise.
Eigen3 eigenOrWarning(const Sym3& m) {
  const Eigen3 eigen = eigenOf(m);
  if (static Once once; eigen.failed() && once.first())
    reportWarning(kRoutine, "Unable to diagonalize at least 1 metric.\n");
  return eigen;
}

// The metric stays isotropic, with the smallest size that either asks for.
bool intersectAtSingularPoint(const ZEL5_Mesh& mesh, Sym3& m, const Sym3& external) {
  const Eigen3 eigen = eigenOrWarning(external);
  if (eigen.failed()) return false;
  const double value = EigenvalueBounds(mesh.params).clamp(std::ranges::max(eigen.values));
  // Only m11 is compared and the off-diagonal terms stay as they are, so m must already be
  // isotropic. External eigenvalues 1, 9 and 2 turn a diagonal of 4 into 9, if the bounds allow 9.
  if (value > m.m11) m.m11 = m.m22 = m.m33 = value;
  return true;
}

// The geometry asks nothing along the normals, so there the external metric decides.
void intersectOnRidge(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, Vec3 tangent, double* values,
                      const Sym3& external) {
  const EigenvalueBounds bounds(mesh.params);
  // The quadratic form is the eigenvalue asked along u only if u has unit length, so the tangent
  // handed in must be a unit vector.
  const auto askedAlong = [&](Vec3 u) { return bounds.clamp(quadraticForm(external, u)); };
  const auto raise = [&](int slot, Vec3 u) { values[slot] = std::max(values[slot], askedAlong(u)); };

  raise(kAlongRidge, tangent);
  for (const int side : {1, 2}) {
    const Vec3 normal = sideNormal(mesh, point, side);
    // A normal parallel to the tangent gives no direction across the ridge, and that slot then
    // keeps its value.
    if (const Vec3 across = cross(normal, tangent); squaredNorm(across) > kTiny) raise(acrossRidge(side), unit(across));
    // Assigned and not raised: the earlier value along this normal is dropped, even when it is
    // larger.
    values[alongSideNormal(side)] = askedAlong(normal);
  }
}

// Intersects the two metrics in the tangent plane only, and takes the normal part from the
// external one. When the intersection is impossible or has a wrong eigenvalue, m becomes the
// external metric and the result is false.
bool intersectInTangentPlane(const ZEL5_Mesh& mesh, const TangentFrame& frame, Sym3& m, const Sym3& external) {
  const SplitMetric outer = frame.split(external);
  double own[3], other[3], both[3];
  store(frame.split(m).tangent, own);
  store(outer.tangent, other);
  if (!ZEL5_intersecmet22(&mesh, own, other, both)) {
    if (static Once once; once.first())
      reportWarning(kRoutine, "impossible metric intersection: surfacic metric skipped.\n");
    m = external;
    return false;
  }
  m = frame.inSpace({toSym2(both), outer.normal});

  Eigen3 eigen = eigenOrWarning(m);
  // Here m already holds the intersection, with its eigenvalues not yet clamped, and keeps it
  // although the result is false.
  if (eigen.failed()) return false;
  if (!clampIfPositive(eigen.values, EigenvalueBounds(mesh.params))) {
    if (static Once once; once.first())
      reportWarning(kRoutine, "at least 1 wrong metric (eigenvalues : %e %e %e): surfacic metric skipped.\n",
                    eigen.values[0], eigen.values[1], eigen.values[2]);
    m = external;
    return false;
  }
  m = fromEigen(eigen);
  return true;
}

}  // namespace

// The meaning of v depends on the class of the point: the tangent for a ridge point, the normal
// for a regular one, and unused for a pinned one.
int ZEL5_zelIntextmet(const ZEL5_Mesh* mesh, ZEL5_Sol* met, int ip, const double external[6], const double v[3]) {
  const ZEL5_MeshPoint& point = mesh->points[ip];
  if (isRidge(point)) {
    intersectOnRidge(*mesh, point, toVec3(v), valuesAt(*met, ip), toSym3(external));
    return 1;
  }
  Sym3 m = tensor3At(*met, ip);
  const bool intersected = isPinned(point)
                               ? intersectAtSingularPoint(*mesh, m, toSym3(external))
                               : intersectInTangentPlane(*mesh, TangentFrame::normalTo(toVec3(v)), m, toSym3(external));
  // Stored on failure too, since m then holds the fallback that the helper chose: the old metric
  // at a pinned point, often the external one elsewhere.
  setTensor3(*met, ip, m);
  return intersected;
}
