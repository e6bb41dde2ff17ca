// Areas and qualities of triangles in space.
#include "common/core/sides.h"
#include "common/surface/patch.h"
#include "common/surface/points.h"
#include "zel2d/common/surface.h"

using namespace zel;

namespace {

using VertexMetrics = std::array<Sym3, 3>;

// From vertex 0 to 1, from 0 to 2, and from 1 to 2.
std::array<Vec3, 3> sidesOf(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria) {
  const Vec3 a = position3d(mesh, tria.v[0]), b = position3d(mesh, tria.v[1]), c = position3d(mesh, tria.v[2]);
  return {b - a, c - a, c - b};
}

// A ridge point takes the metric of the side towards which the middle of the opposite edge lies.
VertexMetrics metricsOnOwnSide(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, const ZEL5_MeshTriangle& tria) {
  VertexMetrics metrics;
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = endsOf(tria, i);
    // Only the direction of this vector matters: the choice of side compares two products that
    // scale alike with its length.
    const Vec3 inwards = midpoint(position3d(mesh, a), position3d(mesh, b)) - position3d(mesh, tria.v[i]);
    metrics[i] = metricTowards(mesh, met, tria.v[i], inwards);
  }
  return metrics;
}

// The plain sum, not the mean: callers multiply by a third themselves.
Sym3 sumOf(const VertexMetrics& metrics) { return metrics[0] + metrics[1] + metrics[2]; }

// The squared area, in the metric, of the parallelogram that u and v span.
double gramDeterminant(const Sym3& m, Vec3 u, Vec3 v) {
  // In the identity metric, u = (2, 0, 0) and v = (1, 3, 0) give 4 * 10 - 2 * 2 = 36, the square
  // of the area 6.
  const double mixed = dot(u, m * v);
  return quadraticForm(m, u) * quadraticForm(m, v) - mixed * mixed;
}

// Uses one mean metric for the whole triangle. The result is the area of the parallelogram on two
// sides, so twice that of the triangle.
double doubledFlatArea(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, const VertexMetrics& metrics) {
  const auto sides = sidesOf(mesh, tria);
  const double squared = gramDeterminant(kThird * sumOf(metrics), sides[0], sides[1]);
  // Rounding can bring the determinant of a degenerate triangle below zero, where the root would
  // be no number.
  return squared < kTiny ? 0.0 : std::sqrt(squared);
}

// The mean of the area element at the three corners of the patch.
double doubledCurvedArea(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, const VertexMetrics& metrics) {
  ZEL5_BezierPatch built{};
  // The patch builder is a function pointer that may be unset. Then, or when it fails, the area is
  // 0.0, which callers cannot tell from a degenerate triangle.
  if (!ZEL5_bezierPatchFn || !ZEL5_bezierPatchFn(&mesh, &tria, &built, 1)) return 0.0;

  const Patch patch(built.b);
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    // On a flat patch both derivatives equal the sides from vertex 0 at every corner, so this too
    // measures twice the area of the triangle.
    const double squared = gramDeterminant(metrics[i], patch.derivative(i, 1), patch.derivative(i, 2));
    if (squared > kVanishing) sum += std::sqrt(squared);
  }
  // Still divided by three when a corner was left out, so a degenerate corner counts as zero area.
  return kThird * sum;
}

double squaredSides(const Sym3& m, const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria) {
  double sum = 0.0;
  for (const Vec3 side : sidesOf(mesh, tria)) sum += quadraticForm(m, side);
  return sum;
}

}  // namespace

// The true area, with the factor one half; the anisotropic functions below return the doubled
// area. The metric argument is unused.
double ZEL5_surfTriArea_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol*, const ZEL5_MeshTriangle* tria) {
  return 0.5 * norm(areaNormal(*mesh, *tria));
}

double ZEL5_triArea3d_ani(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const double m0[6], const double m1[6],
                          const double m2[6]) {
  return doubledFlatArea(*mesh, *tria, {toSym3(m0), toSym3(m1), toSym3(m2)});
}

// The 18 values are three symmetric matrices of six, in the order of the vertices of the triangle.
double ZEL5_surfTriArea_ani(const ZEL5_Mesh* mesh, const double metrics[18], const ZEL5_MeshTriangle* tria) {
  return doubledCurvedArea(*mesh, *tria, {toSym3(metrics), toSym3(metrics + 6), toSym3(metrics + 12)});
}

double ZEL5_surfTriAreaRidge_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria) {
  return doubledCurvedArea(*mesh, *tria, metricsOnOwnSide(*mesh, *met, *tria));
}

// Doubled area over the sum of the squared sides. It does not depend on size and is not scaled to
// 1: an equilateral triangle of side 1 gives 0.866 / 3 = 0.289.
double ZEL5_surfTriQual_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol*, const ZEL5_MeshTriangle* tria) {
  const Vec3 normal = areaNormal(*mesh, *tria);
  if (squaredNorm(normal) < kVanishing) return 0.0;
  const double sides = squaredSides(isotropic3(1.0), *mesh, *tria);
  return sides < kVanishing ? 0.0 : norm(normal) / sides;
}

// Reads the six values of each vertex as a matrix, which does not hold for a ridge point;
// ZEL5_surfTriQualRidge_ani rebuilds the matrices first. Area and squared sides use the same mean,
// so scaling all the metrics by one factor leaves the quality unchanged.
double ZEL5_surfTriQual_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria) {
  const VertexMetrics metrics{tensor3At(*met, tria->v[0]), tensor3At(*met, tria->v[1]), tensor3At(*met, tria->v[2])};
  const double sides = squaredSides(1.0 / 3.0 * sumOf(metrics), *mesh, *tria);
  return sides > kVanishing ? doubledFlatArea(*mesh, *tria, metrics) / sides : 0.0;
}

double ZEL5_surfTriQualRidge_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria) {
  const VertexMetrics metrics = metricsOnOwnSide(*mesh, *met, *tria);
  const Sym3 mean = kThird * metrics[0] + kThird * metrics[1] + kThird * metrics[2];
  const double sides = squaredSides(mean, *mesh, *tria);
  // The mean is passed three times because doubledFlatArea averages its metrics again, which gives
  // the same matrix back.
  return sides < kVanishing ? 0.0 : doubledFlatArea(*mesh, *tria, {mean, mean, mean}) / sides;
}
