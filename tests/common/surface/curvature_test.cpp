// The surfaces are described in the tilted axes, so that no routine can get by on a normal along z.
#include <numbers>

#include "support/console.h"
#include "support/space.h"

namespace zel::test {
namespace {

// The first two bound the eigenvalues of a metric, that is, sizes from 0.01 to 10.
constexpr double kUpper = 1e4, kLower = 0.01, kHausd = 0.01;
constexpr Vec3 kApex{1, 2, 3};

// z = (k1 x^2 + k2 y^2) / 2, with its apex at kApex.
struct Paraboloid {
  // The curvatures at the apex along the first two tilted axes.
  double k1, k2;

  // The blossom of the cubic: symmetric, affine in each argument, and the surface point when all three are equal.
  Vec3 blossom(Vec2 p, Vec2 q, Vec2 r) const {
    // Symmetric and bilinear; form(p, p) is the height of the surface over p.
    const auto form = [&](Vec2 u, Vec2 v) { return (k1 * u.x * v.x + k2 * u.y * v.y) / 2; };
    const Vec2 mean = (p + q + r) / 3;
    return kApex + tilted({mean.x, mean.y, (form(p, q) + form(q, r) + form(r, p)) / 3});
  }

  // The exact patch over the triangle whose vertex i is the apex, followed by next and last.
  ZEL5_BezierPatch patch(int i, Vec2 next, Vec2 last) const {
    // Corner i stays at the origin, which is the apex. For i = 1, next goes to corner 2 and last
    // to corner 0.
    std::array<Vec2, 3> v{};
    v[(i + 1) % 3] = next;
    v[(i + 2) % 3] = last;
    ZEL5_BezierPatch result;
    for (int j = 0; j < 3; ++j) {
      const Vec2 from = v[(j + 1) % 3], to = v[(j + 2) % 3];
      store(blossom(v[j], v[j], v[j]), result.b[j]);
      // Edge j runs from corner j + 1 to corner j + 2, with its inner control points in slots 3 +
      // 2j and 4 + 2j. For j = 2 these are slots 7 and 8, from corner 0 to corner 1.
      store(blossom(from, from, to), result.b[3 + 2 * j]);
      store(blossom(from, to, to), result.b[4 + 2 * j]);
    }
    store(blossom(v[0], v[1], v[2]), result.b[9]);
    return result;
  }
};

// The normal equations from a fan of five patches round the apex.
struct Fit {
  // Adds the samples of one patch after another to the same sums, which the tests then hand to the
  // solvers.
  explicit Fit(const Paraboloid& surface) {
    constexpr int kPatches = 5;
    const auto spoke = [](int k) {
      const double angle = 2 * std::numbers::pi * k / kPatches;
      // Points on an ellipse with half axes 0.5 and 0.3; spoke 5 closes the fan at spoke 0.
      return Vec2{0.5 * std::cos(angle), 0.3 * std::sin(angle)};
    };
    ZEL5_rotmatrix(listOf(kTilted[2]).data(), r);
    // The neighbours fill entries 1 to 15; entry 0 is unused.
    double neighbours[3 * kPatches + 1], work[3];
    for (int k = 0; k < kPatches; ++k) {
      // The apex takes corners 0, 1, 2, 0, 1 in turn, so the sampling is run from every corner.
      ZEL5_BezierPatch patch = surface.patch(k % 3, spoke(k), spoke(k + 1));
      // The next corner, relative to the apex and in the rotated frame. It is stored before the
      // call below, which is handed this table.
      store(toMat3(r) * (toVec3(patch.b[(k + 1) % 3]) - kApex), neighbours + 3 * k + 1);
      ZEL5_addBezierSamples(k, listOf(kApex).data(), k % 3, patch.b, r, work, neighbours, sums, rightSums);
    }
  }

  // The sums must start at zero, since every patch adds to them.
  double r[9], sums[6] = {}, rightSums[3] = {};
};

// Eigenvalue that keeps a surface of this curvature within kHausd; curvature 2 gives 4 / 0.09,
// about 44.4.
double eigenvalueOfSurface(double curvature) { return 2 * curvature / (9 * kHausd); }
// The same for a curve; curvature 10 gives 10 / 0.08 = 125.
double eigenvalueOfCurve(double curvature) { return curvature / (8 * kHausd); }

// A point of the circle that passes through kApex along x and bends towards z.
int addOnCircle(Surface& s, double radius, double angle, int tag) {
  // Angle 0 is the apex itself. The last argument is the tangent of the circle there, the
  // normalised derivative of the position.
  return s.add(kApex + tilted({radius * std::sin(angle), 0, radius * (1 - std::cos(angle))}), tag,
               tilted({std::cos(angle), 0, std::sin(angle)}));
}

TEST(SurfaceCurvature, ARegularPointGetsItsPrincipalCurvatures) {
  // Curvature counts by its absolute value, so -1 asks for the same as 1. A curvature of 1000
  // would give about 22222 and is cut to kUpper, and a flat direction gets kLower.
  const std::pair<Paraboloid, Sym3> cases[] = {
      {{0, 0}, isotropic3(kLower)},
      {{2, 2}, tiltedMetric(eigenvalueOfSurface(2), eigenvalueOfSurface(2), kLower)},
      {{3, -1}, tiltedMetric(eigenvalueOfSurface(3), eigenvalueOfSurface(1), kLower)},
      {{0, 1000}, tiltedMetric(kLower, kUpper, kLower)},
  };
  for (const auto& [surface, expected] : cases) {
    const Fit fit(surface);
    double quadric[3], m[6];
    ASSERT_TRUE(ZEL5_solveDefmetregSys(nullptr, fit.r, quadric, fit.sums, fit.rightSums, m, kUpper, kLower, kHausd));
    EXPECT_THAT(m, near(listOf(expected), 1e-8)) << surface.k1 << ' ' << surface.k2;
  }
}

TEST(SurfaceCurvature, APointOfACurveGetsTheLargerOfTheTwoCurvatures) {
  const struct {
    Paraboloid surface;
    // The curve competes along x with surface curvature 1, which asks for 22.2. Radius 0.1 asks
    // for 125 and wins; radius 5 asks for 2.5 and loses.
    double firstRadius, secondAngle;
    Sym3 expected;
  } cases[] = {
      {{0, 0}, 0.1, 1e-3, isotropic3(kLower)},
      {{1, 2}, 0.1, 1e-3, tiltedMetric(eigenvalueOfCurve(10), eigenvalueOfSurface(2), kLower)},
      {{1, 2}, 5.0, 1e-3, tiltedMetric(eigenvalueOfSurface(1), eigenvalueOfSurface(2), kLower)},
      // A second neighbour on top of the point wipes out what the first asked for.
      {{1, 2}, 0.1, 0.0, tiltedMetric(eigenvalueOfSurface(1), eigenvalueOfSurface(2), kLower)},
  };
  for (const auto& [surface, firstRadius, secondAngle, expected] : cases) {
    Surface s;
    const int ip = addOnCircle(s, 1, 0, KT_REFERENCE);
    // The two neighbours lie on either side of the point, at small angles of opposite sign, except
    // where the second angle is 0.
    const int32_t neighbours[] = {addOnCircle(s, firstRadius, -1e-3, KT_REFERENCE),
                                  addOnCircle(s, 5, secondAngle, KT_CORNER)};
    const Fit fit(surface);
    double work[3], m[6];
    ASSERT_TRUE(ZEL5_solveDefmetrefSys(&s.mesh, &s.points[ip], neighbours, fit.r, work, fit.sums, fit.rightSums, m,
                                       kUpper, kLower));
    EXPECT_THAT(m, near(listOf(expected), 1e-3));
  }
}

TEST(SurfaceCurvature, ASingularFitWarnsOnceForEachSolver) {
  const Surface s;
  // A single nonzero entry makes the matrix singular.
  const double sums[6] = {1}, rightSums[3] = {1};
  const int32_t neighbours[2] = {};
  const auto r = listOf(kIdentity3);
  double work[3], m[6] = {};
  const auto solveBoth = [&] {
    // The results are added, so the 0 expected below stands for two failures.
    return ZEL5_solveDefmetregSys(nullptr, r.data(), work, sums, rightSums, m, kUpper, kLower, kHausd) +
           ZEL5_solveDefmetrefSys(&s.mesh, s.mesh.points, neighbours, r.data(), work, sums, rightSums, m, kUpper,
                                  kLower);
  };
  // Needs to be the first failure of both solvers in the process, since a warning already given is
  // not repeated.
  const Outcome first = outcomeOf(solveBoth);
  EXPECT_EQ(first.result, 0);
  EXPECT_EQ(first.err,
            "\n  ## Warning: ZEL5_solveDefmetregSys: unable to solve the system on at least 1 point.\n"
            "\n  ## Warning: ZEL5_solveDefmetrefSys: unable to solve the system on at least 1 point.\n");
  EXPECT_EQ(outcomeOf(solveBoth).err, "");
  // A failed solve leaves the metric as it was.
  EXPECT_THAT(m, ::testing::Each(0.0));
}

TEST(SurfaceCurvature, ClippingKeepsTheAxesOfTheFirstMetric) {
  const Surface s;
  const double m[] = {1, 0, 5}, n[] = {3, 2, 2e4};
  double out[3];
  ASSERT_TRUE(ZEL5_clipMetricInBasis(&s.mesh, m, n, out));
  // Along the axes of m, n has 3 and 2e4; its off-diagonal 2 is dropped. The larger values are 3
  // and 2e4, and the second is cut to kUpper.
  EXPECT_THAT(out, near({3, 0, kUpper}));
}

TEST(SurfaceCurvature, APatchHasTheNormalCurvatureOfItsSurfaceAtEveryCorner) {
  const Surface s;
  // The spokes sum to a vector along (3, 4). These are its parameters, in the slots that each corner reads.
  const Vec2 next{0.4, 0.1}, last{-0.1, 0.3};
  const double directions[3][3] = {{9, 1, 1}, {-2, 1, 9}, {-2, 9, 1}}, none[3] = {};
  for (int corner = 0; corner < 3; ++corner) {
    const ZEL5_BezierPatch patch = Paraboloid{2, 7}.patch(corner, next, last);
    // The direction is (0.6, 0.8), so the normal curvature is 2 · 0.36 + 7 · 0.64 = 5.2 and the
    // eigenvalue 5.2 / 0.08 = 65.
    EXPECT_NEAR(ZEL5_bezierEdgeCurvature(&s.mesh, corner, directions[corner], &patch, kUpper, kLower),
                eigenvalueOfCurve(2 * 0.36 + 7 * 0.64), 1e-9);
    // 65 exceeds the upper bound of 5 passed here and is cut to it.
    EXPECT_EQ(ZEL5_bezierEdgeCurvature(&s.mesh, corner, directions[corner], &patch, 5, kLower), 5);
    // A zero direction has no curvature to measure and returns 0, not the lower bound.
    EXPECT_EQ(ZEL5_bezierEdgeCurvature(&s.mesh, corner, none, &patch, kUpper, kLower), 0);
  }
}

TEST(SurfaceCurvature, ARidgeGetsTheCurvatureOfItsTighterArc) {
  Surface s;
  const int ip = addOnCircle(s, 1, 0, KT_RIDGE);
  const int wide = addOnCircle(s, 2, -1e-3, KT_RIDGE), tight = addOnCircle(s, 0.5, 1e-3, KT_RIDGE);
  // Lies on the tangent at the apex, so the arc towards it has no curvature.
  const int straight = s.add(kApex + kTilted[0], KT_CORNER);
  // Radii 2 and 0.5 have curvatures 0.5 and 2, and the larger one counts. A neighbour equal to the
  // point itself adds nothing, which leaves 0.5.
  const std::pair<std::array<int32_t, 2>, double> cases[] = {
      {{wide, tight}, eigenvalueOfCurve(2)}, {{wide, ip}, eigenvalueOfCurve(0.5)}, {{straight, straight}, kLower}};
  for (const auto& [neighbours, expected] : cases)
    EXPECT_NEAR(ZEL5_ridgeCurvatureMetric(&s.mesh, s.points[ip].c, ip, neighbours.data(), kUpper, kLower), expected,
                1e-4);
}

TEST(SurfaceCurvature, ControlPointsFollowTheClassOfTheirEnd) {
  // A third of the chord is (1, 2, 3), the first control point before any projection.
  constexpr Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, chord{3, 6, 9}, reference{0, -6, 3};
  const struct {
    int tag, isRidge;
    // The second point mirrors the first from the other end. On a ridge the first keeps its part
    // along the tangent x, (1, 0, 0), so the second is (3, 6, 9) - (1, 0, 0) = (2, 6, 9). An
    // untagged end loses the part along its normal x, a boundary end the part along y, and corners
    // and required points keep the plain thirds.
    Vec3 first, second;
  } cases[] = {
      {KT_REQUIRED | KT_RIDGE, 1, {1, 2, 3}, {2, 4, 6}},
      {KT_RIDGE, 1, {1, 0, 0}, {2, 6, 9}},
      {KT_CORNER, 0, {1, 2, 3}, {2, 4, 6}},
      {0, 0, {0, 2, 3}, {3, 4, 6}},
      {KT_BDY, 0, {1, 0, 3}, {2, 6, 6}},
      {KT_RIDGE, 0, {1, 2, 2}, {2, 4, 7}},
  };
  for (const auto& [tag, isRidge, expectedFirst, expectedSecond] : cases) {
    Surface s;
    const int p = s.add({}, tag, x, y, z), q = s.add(chord, tag, x, y, z);
    double first[3], second[3];
    ZEL5_bezierEdgeCtrl3d(&s.mesh, p, q, first, second, isRidge, listOf(reference).data());
    EXPECT_THAT(first, near(listOf(expectedFirst))) << tag;
    EXPECT_THAT(second, near(listOf(expectedSecond))) << tag;
  }
}

}  // namespace
}  // namespace zel::test
