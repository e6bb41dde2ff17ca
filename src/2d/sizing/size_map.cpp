#include "2d/sizing/size_map.h"

#include <algorithm>
#include <cmath>

#include "2d/sizing/boundary_metric.h"
#include "2d/sizing/curvature.h"
#include "2d/sizing/local_parameters.h"
#include "common/algebra/eigen2d.h"
#include "common/core/side_tags.h"
#include "common/metric/size_map.h"
#include "zel2d/common/hooks.h"
#include "zel2d/solution.h"

using namespace zel;

namespace {

int32_t& stateOf(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].stamp; }

// Leaves the record with values, and every point undecided except the ends of required sides.
bool startSizeMap(ZEL5_Mesh& mesh, ZEL5_Sol& met, ZEL5_SolType type, bool isGiven) {
  for (int ip = 1; ip <= mesh.np; ++ip) {
    stateOf(mesh, ip) = ZEL5_SIZEMAP_UNSET;
    mesh.points[ip].count = 0;
  }
  if (!isGiven && !ZEL2D_Set_solSize(&mesh, &met, ZEL5_Vertex, mesh.np, type)) return false;
  return mesh.params.nosizreq || ZEL2D_reqVertexSizes(&mesh, &met, isGiven);
}

// Calls limit(ip, hmax) for the local parameters of the triangles and of the vertices. The points on curves that have
// taken them in already, and the required ones, are left out.
template <class Limit>
void applyLocalMaxima(const ZEL5_Mesh& mesh, Limit limit) {
  if (mesh.params.npar == 0) return;
  const auto apply = [&](int ip, const ZEL5_LocalParam* local) {
    if (local && stateOf(mesh, ip) <= ZEL5_SIZEMAP_HMAX) limit(ip, local->hmax);
  };
  for (const int k : usedTrias(mesh)) {
    const ZEL5_LocalParam* local = findLocalParam(mesh.params, ZEL5_Triangle, mesh.trias[k].ref);
    for (const int ip : mesh.trias[k].v) apply(ip, local);
  }
  for (const int ip : usedPoints(mesh)) apply(ip, findLocalParam(mesh.params, ZEL5_Vertex, mesh.points[ip].ref));
}

void fillWithMaximalSize(ZEL5_Mesh& mesh, ZEL5_Sol& met) {
  for (int ip = 1; ip <= mesh.np; ++ip) {
    if (stateOf(mesh, ip) != ZEL5_SIZEMAP_UNSET) continue;
    met.values[ip] = mesh.params.hmax;
    stateOf(mesh, ip) = ZEL5_SIZEMAP_HMAX;
  }
}

void limitSize(const ZEL5_Mesh& mesh, ZEL5_Sol& met, int ip, double most) {
  met.values[ip] = std::max(mesh.params.hmin, std::min(met.values[ip], most));
}

void followCurveSide(const ZEL5_Mesh& mesh, ZEL5_Sol& met, Ends ends, int ref) {
  const std::optional<double> curvature = curvatureOf(mesh, ends);
  if (!curvature) return;
  const ZEL5_LocalParam* local = findLocalParam(mesh.params, ZEL5_Edg, ref);
  const double hmax = local ? local->hmax : mesh.params.hmax, hausd = local ? local->hausd : mesh.params.hausd;
  const double size = *curvature < kTiny ? hmax : std::min(hmax, std::sqrt(squaredChordLength(*curvature, hausd)));
  for (const int ip : {ends.a, ends.b}) {
    if (stateOf(mesh, ip) != ZEL5_SIZEMAP_REQ) limitSize(mesh, met, ip, size);
  }
}

// Intersects the point's metric with another. Under a very large hmax the point's own is too small to be inverted, and
// the other, which must not be lost for that, goes first. A point that has no metric gets none.
void limitMetric(const ZEL5_Mesh& mesh, ZEL5_Sol& met, int ip, Sym2 limit) {
  double* own = valuesAt(met, ip);
  double other[3];
  store(limit, other);
  const bool hasMetric = own[0] > 0 || stateOf(mesh, ip) != ZEL5_SIZEMAP_UNSET;  // that of hmax may underflow
  if (!ZEL5_intersecmet22(&mesh, own, other, own) && hasMetric) ZEL5_intersecmet22(&mesh, other, own, own);
}

void setGeometricMetric(ZEL5_Mesh& mesh, ZEL5_Sol& met, int k, int i) {
  const ZEL5_MeshPoint& point = mesh.points[mesh.trias[k].v[i]];
  const bool followsCurve = isOnCurve(point) && !isSingular(point) && ZEL2D_defmetbdy_2d(&mesh, &met, k, i);
  if (!followsCurve) ZEL2D_setHmaxMetric(&mesh, &met, k, i);
}

void setGeometricMetrics(ZEL5_Mesh& mesh, ZEL5_Sol& met, bool isGiven) {
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].ref < 0) continue;
    for (int i = 0; i < 3; ++i) {
      const int ip = mesh.trias[k].v[i];
      if (!isUsed(mesh.points[ip]) || stateOf(mesh, ip) != ZEL5_SIZEMAP_UNSET) continue;
      const Sym2 given = tensorAt(met, ip);
      setGeometricMetric(mesh, met, k, i);
      if (isGiven) limitMetric(mesh, met, ip, given);
    }
  }
}

}  // namespace

int ZEL2D_defsiz_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  const bool isGiven = isFilled(met);
  if (!ZEL5_checkDefsizParams(mesh, met, __func__) || !startSizeMap(*mesh, *met, ZEL5_Scalar, isGiven)) return 0;
  if (!isGiven) fillWithMaximalSize(*mesh, *met);
  forEachSide(*mesh, [&](int k, int i) {
    const ZEL5_MeshTriangle& tria = mesh->trias[k];
    if (isOnCurve(tria.tag[i])) followCurveSide(*mesh, *met, endsOf(tria, i), tria.edg[i]);
  });
  applyLocalMaxima(*mesh, [&](int ip, double hmax) { limitSize(*mesh, *met, ip, hmax); });
  return 1;
}

int ZEL2D_defsiz_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  const bool isGiven = hasValues(met);
  if (!ZEL5_checkDefsizParams(mesh, met, __func__) || !startSizeMap(*mesh, *met, ZEL5_Tensor, isGiven)) return 0;
  setGeometricMetrics(*mesh, *met, isGiven);
  applyLocalMaxima(*mesh, [&](int ip, double hmax) { limitMetric(*mesh, *met, ip, isotropicMetric(hmax)); });
  return 1;
}

int ZEL2D_reqVertexSizes(ZEL5_Mesh* mesh, ZEL5_Sol* met, int given) {
  for (int k = 1; k <= mesh->nt; ++k) mesh->trias[k].splitMask = 0;
  if (!ZEL5_resetRequiredSizes(mesh, met, given)) return 0;

  // The mask marks the triangles that have been visited: of two, the first sums the side that they share.
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    tria.splitMask = 1;
    for (int i = 0; i < 3; ++i) {
      if (!imposesItsLength(tria.tag[i])) continue;
      const bool isSummed = hasNeighbour(*mesh, k, i) && mesh->trias[neighbour(*mesh, k, i)].splitMask != 0;
      if (!isSummed && !ZEL2D_reqEdgeLength_add(mesh, met, &tria, i)) return 0;
    }
  }
  return ZEL5_requiredSizesFn(mesh, met) != 0;
}

int ZEL2D_reqEdgeLength_add(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* tria, int i) {
  const auto [a, b] = endsOf(*tria, i);
  return ZEL5_sumLengthAtEnds(mesh, met, b, a);
}

int ZEL2D_setHmaxMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i) {
  const int ip = mesh->trias[k].v[i];
  setTensor(*met, ip, isotropicMetric(mesh->params.hmax));
  stateOf(*mesh, ip) = ZEL5_SIZEMAP_HMAX;
  return 1;
}
