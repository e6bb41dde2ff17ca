// The surface is the plane of the tilted axes x and y. A ridge runs along x, and its first side is the plane of x and
// z.
#include "support/console.h"
#include "support/space.h"

namespace zel::test {
namespace {

// These are the rows of kTilted, so they are orthonormal and the legs from point 1 to points 2 and
// 3 have length 1.
constexpr Vec3 x = kTilted[0], y = kTilted[1], z = kTilted[2];
constexpr ZEL5_MeshTriangle kTria = triangle(1, 2, 3);

// Point 1 has the tag and lies at the origin; the regular points 2 and 3 lie at x and y.
struct Corner : Surface {
  // The points get the numbers 1, 2 and 3 in this order, on which kTria relies. On a curve, point
  // 1 stores the tangent x in place of the normal z. A ridge gets the side normals y and z: y
  // belongs to the first side, z to the second.
  Corner(int tag, const Sym3& first, const Sym3& others = {}) {
    set(add({}, tag, isOnCurve(tag) ? x : z, tag & KT_RIDGE ? y : z, z), first);
    set(add(x, 0, z), others);
    set(add(y, 0, z), others);
  }
};

TEST(SurfaceMetrics, DefaultsHaveTheSizeHmax) {
  // Surface sets hmax to 10, hence the eigenvalue 1 / 10^2 = 0.01. A ridge point uses five values
  // and has 0 as its sixth.
  const Sym3 old{1, 2, 3, 4, 5, 6}, uniform = isotropic3(0.01), onRidge{0.01, 0.01, 0.01, 0.01, 0.01, 0};
  const struct {
    int tag, stamp, keep;
    Sym3 expected;
    int newStamp;
  } cases[] = {{0, 0, 0, uniform, 2},        {KT_REFERENCE, 0, 0, uniform, 2}, {KT_RIDGE | KT_CORNER, 0, 0, uniform, 2},
               {KT_RIDGE, 0, 0, onRidge, 2}, {KT_RIDGE, 0, 1, onRidge, 1},     {0, 0, 1, old, 1},
               {KT_RIDGE, 3, 0, old, 3},     {KT_REMOVED, 0, 0, old, 0}};
  for (const auto& [tag, stamp, keep, expected, newStamp] : cases) {
    Corner s(tag, old);
    s.points[1].stamp = stamp;
    // With keep set, the regular point retains its old metric while the ridge still gets the
    // default, and both take the stamp 1 instead of 2. The point already stamped 3 and the removed
    // point keep both metric and stamp.
    ZEL5_initSurfMetricHmax(&s.mesh, &s.met, keep);
    EXPECT_THAT(s.at(1), near(listOf(expected))) << tag;
    EXPECT_EQ(s.points[1].stamp, newStamp);
  }
}

TEST(SurfaceMetrics, ARidgeHasOneMetricOnEachSide) {
  // The values are 1 along x, then 2 and 3 across the ridge within the first and the second side,
  // then 4 and 5 along the normals of those sides. Along x, y and z the first side thus has 1, 4,
  // 2 and the second 1, 3, 5.
  const Corner s(KT_RIDGE, {1, 2, 3, 4, 5, 0});
  const auto onFirst = listOf(tiltedMetric(1, 4, 2)), onSecond = listOf(tiltedMetric(1, 3, 5));
  double m[6], basis[9];

  ASSERT_EQ(ZEL5_ridgeMetricDir(&s.mesh, &s.met, 1, y.x, y.y, y.z, m, basis), 1);
  EXPECT_THAT(m, near(onSecond));
  EXPECT_THAT(basis, near(listOf(transposed(kTilted))));
  // A zero direction favours neither side and yields the first.
  ASSERT_EQ(ZEL5_ridgeMetricDir(&s.mesh, &s.met, 1, 0, 0, 0, m, basis), 1);
  EXPECT_THAT(m, near(onFirst));

  // Here the result is the number of the side. The sign of the normal does not matter: -z still
  // selects the side whose normal is z.
  ASSERT_EQ(ZEL5_ridgeMetricNormal(&s.mesh, &s.met, 1, listOf(-z).data(), m, basis), 2);
  EXPECT_THAT(m, near(onSecond));
  ASSERT_EQ(ZEL5_ridgeMetricNormal(&s.mesh, &s.met, 1, listOf(y).data(), m, basis), 1);
  EXPECT_THAT(m, near(onFirst));

  EXPECT_EQ(ZEL5_ridgeMetricDir(&s.mesh, &s.met, 2, 1, 0, 0, m, basis), 0);
  EXPECT_EQ(ZEL5_ridgeMetricNormal(&s.mesh, &s.met, 2, listOf(z).data(), m, basis), 0);
}

TEST(SurfaceMetrics, AMetricTurnsWithItsTangentPlane) {
  double m[6], out[6];
  ASSERT_TRUE(ZEL5_metricFromFrame3d(nullptr, listOf(x).data(), listOf(z).data(), 1, 2, 3, m));
  EXPECT_THAT(m, near(listOf(tiltedMetric(1, 2, 3))));

  const auto carryTo = [&](Vec3 normal) {
    return ZEL5_tangentMetricTo3d(nullptr, listOf(z).data(), m, nullptr, listOf(normal).data(), out);
  };
  // The planes with the normals z and y share x, so the eigenvalue 1 stays there, 2 turns from y
  // to z, and 3 follows the normal from z to y.
  ASSERT_TRUE(carryTo(y));
  EXPECT_THAT(out, near(listOf(tiltedMetric(1, 3, 2))));
  EXPECT_FALSE(carryTo(x));
  EXPECT_FALSE(carryTo({}));
}

TEST(SurfaceMetrics, IntersectionDependsOnTheClassOfThePoint) {
  // Sizes from 0.01 to 10 bound the eigenvalues by 0.01 and 1e4. In the tangent plane the larger
  // eigenvalue wins, while along a normal the external one replaces the point's own: row 0 gives
  // max(9, 4) = 9, 2e4 cut to 1e4, and 3000. The ridge does this on both sides, and a corner takes
  // the largest external eigenvalue if it exceeds its own. In the rows with a warning, the corner
  // keeps its metric and the regular points take the external one unchanged.
  const struct {
    int tag;
    Sym3 own, external, expected;
    const char* warning;
  } cases[] = {
      {0, tiltedMetric(9, 1, 50), tiltedMetric(4, 2e4, 3000), tiltedMetric(9, 1e4, 3000), nullptr},
      {0, tiltedMetric(9, 1, 50), tiltedMetric(4, 2, 1e-3), tiltedMetric(9, 2, 0.01), nullptr},
      {KT_RIDGE, {5, 5, 5, 5, 5, 0}, tiltedMetric(1, 2, 2e4), {5, 1e4, 5, 2, 1e4, 0}, nullptr},
      {KT_CORNER, isotropic3(5), tiltedMetric(1, 7, 3), isotropic3(7), nullptr},
      {KT_CORNER, isotropic3(5), tiltedMetric(1, 2, 3), isotropic3(5), nullptr},
      {KT_CORNER, isotropic3(5), isotropic3(0), isotropic3(5), "Unable to diagonalize at least 1 metric.\n"},
      {0, isotropic3(0), tiltedMetric(1, 2, 3), tiltedMetric(1, 2, 3), "impossible metric intersection"},
      {0, tiltedMetric(9, 1, 50), tiltedMetric(4, 2, -3), tiltedMetric(4, 2, -3), "at least 1 wrong metric"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    Corner s(row.tag, row.own);
    const Outcome outcome =
        outcomeOf([&] { return ZEL5_zelIntextmet(&s.mesh, &s.met, 1, listOf(row.external).data(), s.points[1].n); });
    EXPECT_EQ(outcome.result, row.warning ? 0 : 1);
    if (row.warning) {
      EXPECT_THAT(outcome.err, HasSubstr(std::string("ZEL5_zelIntextmet: ") + row.warning));
    } else {
      EXPECT_EQ(outcome.out + outcome.err, "");
    }
    EXPECT_THAT(s.at(1), near(listOf(row.expected), 1e-6));
  }
}

// Point 3 has the size 0.1, and the sizes may grow by 0.4 over the edge along y to point 1: to the eigenvalue 4.
TEST(SurfaceGradation, RaisesTheCoarserEndAlongTheEdge) {
  // A corner stays isotropic and moves to the mean of its old eigenvalue and the bound, (1 + 4) /
  // 2 = 2.5. The ridge changes its third value, since the triangle lies in the second side. The
  // last two rows, one already at the bound and one with a negative eigenvalue, stay as they are.
  const struct {
    int tag;
    Sym3 before, after;
  } cases[] = {
      {0, tiltedMetric(2, 1, 7), tiltedMetric(2, 4, 7)},
      {KT_REFERENCE, tiltedMetric(0.5, 1, 7), tiltedMetric(0.5, 4, 7)},
      {KT_CORNER, isotropic3(1), isotropic3(2.5)},
      {KT_RIDGE, {2, 3, 1, 7, 8, 0}, {2, 3, 4, 7, 8, 0}},
      {0, tiltedMetric(2, 4, 7), tiltedMetric(2, 4, 7)},
      {0, tiltedMetric(2, -1, 7), tiltedMetric(2, -1, 7)},
  };
  for (const auto& row : cases) {
    // The order in which the ends are given must change neither the metrics nor the returned
    // value.
    for (const auto& [from, to] : {std::pair(1, 3), std::pair(3, 1)}) {
      SCOPED_TRACE(&row - cases);
      Corner s(row.tag, row.before, isotropic3(100));
      s.mesh.params.hgrad = 0.4;
      EXPECT_EQ(ZEL5_gradSurfEdge_ani(&s.mesh, &s.met, &kTria, from, to),
                listOf(row.before) == listOf(row.after) ? -1 : 1);
      EXPECT_THAT(s.at(1), near(listOf(row.after)));
      EXPECT_EQ(s.at(3), listOf(isotropic3(100)));
    }
  }
}

// The source has the size 0.3, so the target's must lie between 0.1 and 0.5: the eigenvalues 100 and 4.
TEST(SurfaceGradation, KeepsTheTargetNearARequiredSource) {
  // The bounds are 1 / 0.1^2 = 100 and 1 / 0.5^2 = 4. Unlike above, both directions in the plane
  // are bounded, not just the one along the edge: 1 rises to 4 and 400 falls to 100. Corners again
  // take the mean: (1 + 4) / 2 = 2.5 and (400 + 100) / 2 = 250.
  const struct {
    int tag;
    Sym3 before, after;
  } cases[] = {
      {0, tiltedMetric(1, 400, 7), tiltedMetric(4, 100, 7)}, {KT_RIDGE, {1, 9, 400, 8, 7, 0}, {4, 9, 100, 8, 7, 0}},
      {KT_CORNER, isotropic3(1), isotropic3(2.5)},           {KT_CORNER, isotropic3(400), isotropic3(250)},
      {0, tiltedMetric(5, 90, 7), tiltedMetric(5, 90, 7)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    Corner s(row.tag, row.before, isotropic3(1 / 0.09));
    s.mesh.params.hgradreq = 0.2;
    EXPECT_EQ(ZEL5_gradSurfEdgeReq_ani(&s.mesh, &s.met, &kTria, 2, 1), listOf(row.before) != listOf(row.after));
    EXPECT_THAT(s.at(1), near(listOf(row.after), 1e-5));
    EXPECT_EQ(s.at(2), listOf(isotropic3(1 / 0.09)));
  }
}

TEST(SurfaceGradation, LeavesADegenerateTriangleAlone) {
  // The sizes 1 and 0.1 differ enough to call for a change, so it is the missing area of the
  // triangle that must prevent it.
  Corner s(0, isotropic3(1), isotropic3(100));
  const ZEL5_MeshTriangle flat = triangle(1, 2, 2);
  EXPECT_EQ(ZEL5_gradSurfEdge_ani(&s.mesh, &s.met, &flat, 1, 2), -1);
  EXPECT_EQ(ZEL5_gradSurfEdgeReq_ani(&s.mesh, &s.met, &flat, 2, 1), 0);
  EXPECT_EQ(s.at(1), listOf(isotropic3(1)));
}

// Stands in for the hook that builds a curved patch. The first three control points are the
// vertices; the side opposite vertex i gets points 3 + 2 * i and 4 + 2 * i at its thirds, so the
// sides stay straight.
int buildFlatPatch(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, ZEL5_BezierPatch* patch, int8_t) {
  for (int i = 0; i < 3; ++i) {
    const Vec3 from = position3d(*mesh, tria->v[(i + 1) % 3]), to = position3d(*mesh, tria->v[(i + 2) % 3]);
    store(position3d(*mesh, tria->v[i]), patch->b[i]);
    store((2 * from + to) / 3, patch->b[3 + 2 * i]);
    store((from + 2 * to) / 3, patch->b[4 + 2 * i]);
  }
  return 1;
}

// The metric stretches the legs of the right triangle to 3 and 4.
TEST(SurfaceMeasures, AreasAndQualitiesAreThoseOfTheStretchedTriangle) {
  const Sym3 stretch = tiltedMetric(9, 16, 7);
  // The factors 2, 0.5 and 0.5 average to 1, so the regular triangle as a whole sees exactly
  // stretch. The ridge holds stretch on its second side as 9, 16 and 7; its values 1 and 2 belong
  // to the first side and must not enter.
  const Corner regular(0, 2 * stretch, 0.5 * stretch), ridge(KT_RIDGE, {9, 1, 16, 2, 7, 0}, stretch);
  const double* values = regular.met.values;

  EXPECT_NEAR(ZEL5_surfTriArea_iso(&regular.mesh, nullptr, &kTria), 0.5, 1e-12);
  EXPECT_NEAR(ZEL5_surfTriQual_iso(&regular.mesh, nullptr, &kTria), 0.25, 1e-12);
  // The anisotropic areas are twice those of the stretched triangle, 3 * 4 = 12. The quality
  // divides this by the sum of the squared sides, 9 + 16 + 25 = 50; without a metric it is 1 / (1
  // + 1 + 2) = 0.25.
  EXPECT_NEAR(ZEL5_triArea3d_ani(&regular.mesh, &kTria, values + 6, values + 12, values + 18), 12, 1e-12);
  EXPECT_NEAR(ZEL5_surfTriQual_ani(&regular.mesh, &regular.met, &kTria), 12.0 / 50, 1e-12);
  EXPECT_NEAR(ZEL5_surfTriQualRidge_ani(&ridge.mesh, &ridge.met, &kTria), 12.0 / 50, 1e-12);

  // Without a patch builder the area is 0, so this check has to precede the assignment of the
  // hook.
  EXPECT_EQ(ZEL5_surfTriArea_ani(&regular.mesh, values + 6, &kTria), 0);
  ZEL5_bezierPatchFn = buildFlatPatch;
  EXPECT_NEAR(ZEL5_surfTriArea_ani(&regular.mesh, values + 6, &kTria), 12, 1e-12);
  EXPECT_NEAR(ZEL5_surfTriAreaRidge_ani(&ridge.mesh, &ridge.met, &kTria), 12, 1e-12);

  // The zero metric at point 1 contributes nothing but still counts in the average: (0 + 12 + 12)
  // / 3 = 8.
  const Corner oneDegenerate(0, isotropic3(0), stretch);
  EXPECT_NEAR(ZEL5_surfTriAreaRidge_ani(&oneDegenerate.mesh, &oneDegenerate.met, &kTria), 8, 1e-12);
  // The hook is shared by the whole program, so it must not outlive this test.
  ZEL5_bezierPatchFn = nullptr;

  const ZEL5_MeshTriangle collapsed = triangle(2, 2, 2);
  for (const auto quality : {ZEL5_surfTriQual_iso, ZEL5_surfTriQual_ani, ZEL5_surfTriQualRidge_ani})
    EXPECT_EQ(quality(&regular.mesh, &regular.met, &collapsed), 0);
}

}  // namespace
}  // namespace zel::test
