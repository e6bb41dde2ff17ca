// Grading the metrics at the ends of one edge. Each is compared in its own tangent plane, as their normals differ.
#include "common/metric/gradation.h"

#include <span>
#include <utility>

#include "common/algebra/eigen2d.h"
#include "common/algebra/eigen3d.h"
#include "common/surface/points.h"
#include "common/surface/tangent_frame.h"
#include "zel2d/common/surface.h"
#include "zel2d/common/vectors.h"

using namespace zel;

namespace {

constexpr int kNoChange = -1;
constexpr double kSmallestRaise = 1e-6;

std::optional<Vec3> unitNormalOf(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria) {
  double normal[3];
  if (!ZEL5_triaUnitNormal(&mesh, &tria, normal)) return std::nullopt;
  return toVec3(normal);
}

// The tangent plane of a point, on the side of the triangle that has this normal.
TangentFrame frameAt(const ZEL5_Mesh& mesh, int ip, Vec3 triaNormal) {
  const ZEL5_MeshPoint& point = mesh.points[ip];
  if (isPinned(point)) return TangentFrame::normalTo(triaNormal);
  if (isRidge(point)) return TangentFrame::normalTo(sideNormal(mesh, point, sideFacing(mesh, point, triaNormal)));
  return TangentFrame::normalTo(surfaceNormal(mesh, point));
}

struct EdgeEnd {
  int ip;
  TangentFrame frame;
  SplitMetric metric;
  Vec2 direction;  // of the edge: a unit vector of the tangent plane
  double density;  // the inverse of the size in that direction
};

// None when the edge is normal to the surface.
std::optional<EdgeEnd> edgeEndAt(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, Vec3 edge, Vec3 triaNormal) {
  const TangentFrame frame = frameAt(mesh, ip, triaNormal);
  const Vec2 projected = frame.inPlane(edge);
  if (squaredNorm(projected) < kVanishing) return std::nullopt;
  const Vec2 direction = unit(projected);
  const SplitMetric metric = frame.split(metricTowards(mesh, met, ip, edge));
  return EdgeEnd{ip, frame, metric, direction, std::sqrt(quadraticForm(metric.tangent, direction))};
}

// Reaches the density along the edge by raising only the eigenvalue whose vector is nearest to it.
void raiseDensity(const ZEL5_Mesh& mesh, ZEL5_Sol& met, const EdgeEnd& end, double density) {
  Eigen2 eigen = eigenOf(end.metric.tangent);
  const Diagonal2 cosines{dot(eigen.vectors[0], end.direction), dot(eigen.vectors[1], end.direction)};
  const int j = std::abs(cosines[1]) > std::abs(cosines[0]) ? 1 : 0;
  const double raise = (density * density - end.density * end.density) / (cosines[j] * cosines[j]);

  const ZEL5_MeshPoint& point = mesh.points[end.ip];
  if (isPinned(point)) {
    setTensor3(met, end.ip, tensor3At(met, end.ip) + isotropic3(0.5 * raise));
  } else if (isRidge(point)) {
    const std::span inPlanes(valuesAt(met, end.ip), 3);
    *std::ranges::min_element(inPlanes, {}, [&](double value) { return std::abs(value - eigen.values[j]); }) += raise;
  } else {
    eigen.values[j] += raise;
    setTensor3(met, end.ip, end.frame.inSpace({fromEigen(eigen.values, eigen.vectors), end.metric.normal}));
  }
}

Sym3 metricFacing(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, Vec3 triaNormal) {
  const ZEL5_MeshPoint& point = mesh.points[ip];
  return isRidge(point) ? ridgeMetric(mesh, met, ip, sideFacing(mesh, point, triaNormal)) : tensor3At(met, ip);
}

// A singular point has no plane of its own: all its eigenvalues move, half-way to the farther of the wanted values.
bool shiftTowards(ZEL5_Sol& met, int ip, const double wanted[2]) {
  Eigen3 eigen = eigenOf(tensor3At(met, ip));
  if (eigen.failed()) return false;
  const double smallest = std::ranges::min(eigen.values);
  const double first = wanted[0] - smallest, second = wanted[1] - smallest;
  const double gap = std::abs(second) > std::abs(first) ? second : first;
  for (double& value : eigen.values) value += 0.5 * gap;
  setTensor3(met, ip, fromEigen(eigen));
  return true;
}

// A ridge point can only take the values along the ridge and across it.
void setRidgeSide(const ZEL5_Mesh& mesh, ZEL5_Sol& met, int ip, int side, const Sym3& metric) {
  const Mat3 axes = ridgeAxes(mesh, mesh.points[ip], side);
  valuesAt(met, ip)[kAlongRidge] = quadraticForm(metric, axes[0]);
  valuesAt(met, ip)[acrossRidge(side)] = quadraticForm(metric, axes[1]);
}

}  // namespace

int ZEL5_gradSurfEdge_ani(const ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int ip1, int ip2) {
  const auto triaNormal = unitNormalOf(*mesh, *tria);
  if (!triaNormal) return kNoChange;
  const Vec3 edge = position3d(*mesh, ip2) - position3d(*mesh, ip1);
  const auto first = edgeEndAt(*mesh, *met, ip1, edge, *triaNormal);
  const auto second = edgeEndAt(*mesh, *met, ip2, -edge, *triaNormal);
  if (!first || !second) return kNoChange;

  const auto [coarse, fine] =
      second->density > first->density ? std::pair(*first, *second) : std::pair(*second, *first);
  const double needed = fine.density / (1.0 + mesh->params.hgrad * norm(edge) * fine.density);
  // Also when a metric is not positive, and its density no number.
  if (!(coarse.density < needed - kSmallestRaise)) return kNoChange;
  raiseDensity(*mesh, *met, coarse, needed);
  return coarse.ip;
}

int ZEL5_gradSurfEdgeReq_ani(const ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int source,
                             int target) {
  const auto triaNormal = unitNormalOf(*mesh, *tria);
  if (!triaNormal) return 0;
  const TangentFrame frame = frameAt(*mesh, target, *triaNormal);
  const SplitMetric metric = frame.split(metricFacing(*mesh, *met, target, *triaNormal));

  double m[3], n[3], dm[2], dn[2], basis[2][2];
  store(frameAt(*mesh, source, *triaNormal).split(metricFacing(*mesh, *met, source, *triaNormal)).tangent, m);
  store(metric.tangent, n);
  if (!ZEL5_simred2d(mesh, m, n, dm, dn, basis)) return 0;

  const double allowed = mesh->params.hgradreq * norm(position3d(*mesh, target) - position3d(*mesh, source));
  int changes = 0;
  for (int i = 0; i < 2; ++i) ZEL5_gradEigenPairReq(dm, dn, allowed, i, &changes);
  if (changes == 0) return 0;

  const ZEL5_MeshPoint& point = mesh->points[target];
  if (isPinned(point)) return shiftTowards(*met, target, dn);
  if (!ZEL5_recomposeOneMetric2d(n, dn, basis)) return 0;
  const Sym3 graded = frame.inSpace({toSym2(n), metric.normal});
  if (isRidge(point))
    setRidgeSide(*mesh, *met, target, sideFacing(*mesh, point, *triaNormal), graded);
  else
    setTensor3(*met, target, graded);
  return 1;
}
