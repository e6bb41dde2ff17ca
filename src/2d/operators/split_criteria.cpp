#include "2d/operators/split_criteria.h"

#include <algorithm>

#include "2d/operators/boundary_curve.h"
#include "2d/operators/split_patterns.h"
#include "2d/sizing/local_parameters.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

struct Bounds {
  double hmax, hausd;
};

// A local parameter replaces the global bounds; where the triangle and the side both have one, the stricter holds.
Bounds boundsOf(const ZEL5_Params& params, const ZEL5_MeshTriangle& tria, int i) {
  const int kinds = params.localParamKinds;
  const auto* ofTria = kinds & ZEL2D_LOCALPAR_TRIA ? findLocalParam(params, ZEL5_Triangle, tria.ref) : nullptr;
  const auto* ofSide = kinds & ZEL2D_LOCALPAR_EDGE ? findLocalParam(params, ZEL5_Edg, tria.edg[i]) : nullptr;
  if (ofTria && ofSide) return {std::min(ofTria->hmax, ofSide->hmax), std::min(ofTria->hausd, ofSide->hausd)};
  if (ofTria) return {ofTria->hmax, ofTria->hausd};
  if (ofSide) return {ofSide->hmax, ofSide->hausd};
  return {params.hmax, params.hausd};
}

// With a the angle between chord and tangent, the control point of this end lies |chord| cos a sin a / 3 off the chord.
bool straysAt(const ZEL5_MeshPoint& end, Vec2 chord, double hausd) {
  const double squaredLength = squaredNorm(chord), along = dot(tangentAt(end, chord), chord);
  const double squaredCos = along * along / squaredLength;
  return squaredLength * squaredCos * (1.0 - squaredCos) > 9.0 * hausd * hausd;
}

bool needsSplit(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, int i) {
  const auto [hmax, hausd] = boundsOf(mesh.params, tria, i);
  const auto [a, b] = endsOf(tria, i);
  const ZEL5_MeshPoint &from = mesh.points[a], &to = mesh.points[b];
  const Vec2 chord = position(to) - position(from);

  if (squaredNorm(chord) > hmax * hmax) return true;
  if (squaredNorm(chord) < kTiny) return false;
  if (isOnCurve(tria.tag[i])) return straysAt(from, chord, hausd) || straysAt(to, chord, hausd);
  return mesh.params.femActive && from.tag > 0 && to.tag > 0;
}

}  // namespace

int ZEL2D_markSplitEdges(ZEL5_Mesh* mesh, int k) {
  ZEL5_MeshTriangle& tria = mesh->trias[k];
  for (int i = 0; i < 3; ++i) {
    if (needsSplit(*mesh, tria, i)) tria.splitMask |= bitOfSide(i);
  }
  return tria.splitMask;
}
