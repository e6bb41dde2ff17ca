// What a point of a surface stores, by its class; zel2d/common/surface.h describes the classes. The singular points of
// a surface are those that isPinned names.
#pragma once

#include "common/algebra/mat3.h"

namespace zel {

inline bool isRidge(const ZEL5_MeshPoint& point) { return (point.tag & KT_RIDGE) && !isPinned(point); }

// The sides of a ridge are numbered 1 and 2. Where a ridge point keeps its eigenvalues:
constexpr int kAlongRidge = 0;
constexpr int acrossRidge(int side) { return side; }
constexpr int alongSideNormal(int side) { return 2 + side; }

inline Vec3 curveTangent(const ZEL5_MeshPoint& point) { return toVec3(point.n); }

inline Vec3 sideNormal(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, int side) {
  const ZEL5_BdyPoint& normals = mesh.bdyPoints[point.extra];
  return toVec3(side == 1 ? normals.n1 : normals.n2);
}

// For a point that is neither singular nor on a ridge. With one of curveTags, its own n is a tangent.
inline Vec3 surfaceNormal(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, int curveTags = KT_REFERENCE | KT_BDY) {
  return point.tag & curveTags ? sideNormal(mesh, point, 1) : toVec3(point.n);
}

// The side of a ridge point whose plane holds the direction best, and that whose normal is nearest to the given one.
// Both are 1 on a tie.
int sideAlong(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, Vec3 direction);
int sideFacing(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, Vec3 normal);

// T, N x T and N.
constexpr Mat3 curveAxes(Vec3 tangent, Vec3 normal) { return byRows(tangent, cross(normal, tangent), normal); }
inline Mat3 ridgeAxes(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point, int side) {
  return curveAxes(curveTangent(point), sideNormal(mesh, point, side));
}

// The matrix that the values of a ridge point stand for on one side.
Sym3 ridgeMetric(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, int side);

// The metric of any point, for lengths in a direction that leaves it.
Sym3 metricTowards(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int ip, Vec3 direction);

}  // namespace zel
