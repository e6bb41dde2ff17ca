/*
 * Offers the inline vector algebra through plain arrays and mesh indices. Inputs are copied into
 * Vec3 values, the arithmetic is done there, and results are stored back.
 */
#include "zel2d/common/vectors.h"

#include "common/algebra/vec3.h"

using namespace zel;

void ZEL5_dotprod(int n, const double* a, const double* b, double* out) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += a[i] * b[i];
  *out = sum;
}

int ZEL5_dotAtLeast(const double a[3], const double b[3], double threshold) {
  // A product equal to the threshold passes.
  return threshold > dot(toVec3(a), toVec3(b)) ? 0 : 1;
}

void ZEL5_crossprod3d(const double a[3], const double b[3], double out[3]) { store(cross(toVec3(a), toVec3(b)), out); }

// Here d is a vector, not a point; ZEL5_signedVolume builds it from two points.
double ZEL5_tripleProduct(const double a[3], const double b[3], const double c[3], const double d[3]) {
  return dot(toVec3(d), areaNormal(toVec3(a), toVec3(b), toVec3(c)));
}

// Six times the volume of the tetrahedron: the corner at the origin with unit edges along x, y and
// z gives 1, not 1/6.
double ZEL5_signedVolume(const double a[3], const double b[3], const double c[3], const double d[3]) {
  double fromAToD[3];
  store(toVec3(d) - toVec3(a), fromAToD);
  return ZEL5_tripleProduct(a, b, c, fromAToD);
}

double ZEL5_signedVolumeTet(const ZEL5_MeshPoint* points, const int32_t v[4]) {
  return ZEL5_signedVolume(points[v[0]].c, points[v[1]].c, points[v[2]].c, points[v[3]].c);
}

int ZEL5_nonUnitNormal(const ZEL5_Mesh* mesh, int ia, int ib, int ic, double out[3]) {
  store(areaNormal(*mesh, ia, ib, ic), out);
  return 1;
}

int ZEL5_unitNormal(const ZEL5_Mesh* mesh, int ia, int ib, int ic, double out[3]) {
  const Vec3 normal = areaNormal(*mesh, ia, ib, ic);
  // The test is on the squared length, and it keeps unit from dividing by zero. A degenerate
  // triangle gets its raw normal and the result 0.
  const bool degenerate = squaredNorm(normal) < kVanishing;
  store(degenerate ? normal : unit(normal), out);
  return !degenerate;
}

int ZEL5_triaUnitNormal(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, double out[3]) {
  return ZEL5_unitNormal(mesh, tria->v[0], tria->v[1], tria->v[2], out);
}

double ZEL5_normalSquaredNorm(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria) {
  return squaredNorm(areaNormal(*mesh, *tria));
}
