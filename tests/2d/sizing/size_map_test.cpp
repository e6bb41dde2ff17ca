/*
 * Checks how the size at each vertex is derived from the curvature of the boundary, the given
 * sizes, the global and local bounds and the lengths of required sides. Most tests build an
 * analysed mesh, set its parameters and sizes, call the hook bound for its mode and read sizes
 * back in a chosen direction. The parameterised tests put the same expectations to scalar and
 * tensor metrics. Others call the functions of one mode directly, derive sizes from the edges of a
 * mesh alone, or interpolate between two vertices.
 */
#include "2d/sizing/size_map.h"

#include "2d/sizing/sizes_from_edges.h"
#include "analysed.h"
#include "common/metric/size_map.h"
#include "support/console.h"
#include "support/space.h"
#include "support/tensors.h"

namespace zel::test {
namespace {

// Setting the number of parameters makes room for them, so it must come before the copy. An entry
// lists its smallest size, largest size, Hausdorff distance, reference and entity.
void setLocalParams(const Model& model, std::initializer_list<ZEL5_LocalParam> entries) {
  ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, model.met, ZEL2D_IPARAM_parameters, entries.size()));
  std::ranges::copy(entries, model.mesh->params.localParams);
}

// The parameter tells whether the mode is anisotropic.
class SizeMap : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(BothModes, SizeMap, ::testing::Bool());

TEST_P(SizeMap, KeepsChordsWithinTheHausdorffDistanceOfACircle) {
  struct Case {
    double hmin, given;
    ZEL5_LocalParam local;
    double atRim, atCentre;
  };
  // A chord of length L strays about L² / 8 from a circle of radius 1, so a distance of 0.01
  // allows L = 0.283. The local distance of 0.04 doubles that.
  const double free = std::sqrt(8 * 0.01);
  // The strictest bound wins: hmin = 0.4 lifts the rim above 0.283, while a given size or local
  // maximum of 0.1 or 0.2 lowers it. The entry for reference 7 matches nothing, and one for
  // triangles leaves the rim's distance as it was.
  for (const auto& [hmin, given, local, atRim, atCentre] : {
           Case{0.001, 0, {}, free, 1},
           Case{0.4, 0, {}, 0.4, 1},
           Case{0.001, 0.5, {}, free, 0.5},
           Case{0.001, 0.1, {}, 0.1, 0.1},
           Case{0.001, 0, {0.001, 0.9, 0.04, 0, ZEL5_Edg}, 2 * free, 1},
           Case{0.001, 0, {0.001, 0.2, 0.04, 0, ZEL5_Edg}, 0.2, 1},
           Case{0.001, 0, {0.001, 0.2, 0.04, 7, ZEL5_Edg}, free, 1},
           Case{0.001, 0, {0.001, 0.5, 0.04, 0, ZEL5_Triangle}, free, 0.5},
           Case{0.001, 0, {0.001, 0.1, 0.04, 0, ZEL5_Vertex}, 0.1, 0.1},
       }) {
    const Analysed disc(fan(100), GetParam());
    disc.mesh->params.hmin = hmin;
    setLocalParams(disc, {local});
    if (given > 0) disc.giveSizes([size = given](Vec2) { return size; });
    ASSERT_TRUE(ZEL5_sizeMapFn(disc.mesh, disc.met));

    EXPECT_DOUBLE_EQ(disc.sizeAt(1), atCentre);
    const bool isLocal = local.entity != ZEL5_Noentity && local.ref == 0;
    // A scalar size is the same in all directions. A tensor is bound by the curvature only along
    // the rim; across it, the local maximum or the size at the centre holds.
    const double across = !GetParam() ? atRim : isLocal ? local.hmax : atCentre;
    for (int ip = 2; ip <= disc.mesh->np; ip += 9) {
      const Vec2 radius = position(*disc.mesh, ip);
      // The disc is centred on the origin, so a rim vertex's position is its radius and the same
      // vector turned left is the tangent.
      EXPECT_NEAR(disc.sizeAt(ip, turnedLeft(radius)), atRim, 1e-3);
      EXPECT_NEAR(disc.sizeAt(ip, radius), across, 1e-3);
    }
  }
}

TEST_P(SizeMap, GivesTheEndsOfRequiredSidesTheirMeanLength) {
  for (const bool isSwitchedOff : {false, true}) {
    const Analysed square(grid(2), GetParam());
    square.tagEdge(1, 2, KT_REQUIRED);
    square.tagEdge(1, 5, KT_NOSURF);  // between two triangles, but counted once
    square.giveSizes([](Vec2) { return 0.3; });
    setLocalParams(square, {{0.001, 0.2, 1, 0, ZEL5_Triangle}});
    square.mesh->params.nosizreq = isSwitchedOff;
    ASSERT_TRUE(ZEL5_sizeMapFn(square.mesh, square.met));

    const double side = 0.5, diagonal = std::sqrt(0.5);
    // Vertex 1 ends both tagged sides and gets the mean of 0.5 and 0.707, which is 0.604; vertices
    // 2 and 5 end one each. These lengths override the given 0.3 and the local maximum of 0.2,
    // which vertex 6 keeps.
    for (const auto& [ip, size] : {std::pair{1, (side + diagonal) / 2}, {2, side}, {5, diagonal}, {6, 0.2}}) {
      EXPECT_NEAR(square.sizeAt(ip, {1, 2}), isSwitchedOff ? 0.2 : size, 1e-14) << ip;
    }
  }
}

TEST_P(SizeMap, SurvivesAMaximalSizeFarBeyondTheDomain) {
  const Analysed square(grid(2, [](Vec2 at) { return at.x > 0.5 && at.y < 0.5; }), GetParam());
  square.mesh->params.hmax = 1e5;
  square.giveSizes([](Vec2) { return 0.3; });
  setLocalParams(square, {{0.001, 0.2, 1, 1, ZEL5_Triangle}});
  ASSERT_TRUE(outcomeOf([&] { return ZEL5_sizeMapFn(square.mesh, square.met); }).result);
  // Vertex 7 is the upper left corner, away from reference 1, and keeps its given size. Vertex 3,
  // the lower right corner, lies in the cell of reference 1 and is cut to 0.2.
  EXPECT_NEAR(square.sizeAt(7), 0.3, 1e-14);
  EXPECT_NEAR(square.sizeAt(3), 0.2, 1e-14);
}

TEST_P(SizeMap, FailsWithoutBoundsOrMemory) {
  const Analysed square(grid(1), GetParam());
  square.limitBudget(100);
  for (const auto define : {ZEL5_sizeMapFn, ZEL5_sizeFromEdgesFn}) {
    const Outcome outcome = outcomeOf([&] { return define(square.mesh, square.met); });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr("unable to allocate initial solution"));
  }
  // The budget is still too small here, yet the message about hmax has to appear, so that check
  // must not wait for the allocation.
  square.mesh->params.hmax = -1;
  const Outcome unbounded = outcomeOf([&] { return ZEL5_sizeMapFn(square.mesh, square.met); });
  EXPECT_EQ(unbounded.result, 0);
  EXPECT_THAT(unbounded.err, HasSubstr(GetParam() ? "ZEL2D_defsiz_ani: negative hmax" : "_iso: negative hmax"));
}

TEST(RequiredSizes, FollowTheLayoutOfEachPointOfASurface) {
  Surface s;
  s.mesh.dim = 3;
  const int regular = s.add({0, 0, 0}), ridge = s.add({0, 0, 0.5}, KT_RIDGE);
  const int corner = s.add({0, 0.3, 0.4}, KT_RIDGE | KT_CORNER);
  // Both sides are 0.5 long, the second because 0.3 and 0.4 are the legs of a right triangle. The
  // mean of 0.5 gives 1 / 0.25 = 4 throughout.
  for (const int end : {ridge, corner}) ZEL5_sumLengthAtEnds(&s.mesh, &s.met, regular, end);
  ASSERT_TRUE(ZEL5_setRequiredSizes_ani(&s.mesh, &s.met));
  EXPECT_THAT(s.at(regular), near(listOf(isotropic3(4))));
  EXPECT_THAT(s.at(corner), near(listOf(isotropic3(4))));
  // A ridge point stores five sizes and a zero instead of a full tensor. The corner carries the
  // ridge tag too, but is stored as a tensor.
  EXPECT_THAT(s.at(ridge), near({4, 4, 4, 4, 4, 0}));
}

TEST(BoundaryMetric, TakesTheStrictestLocalParametersAndRescuesCrossedOnes) {
  const Analysed square(grid(2), true);
  // The larger hmin comes from the triangles and the smaller hmax from the edges, so together they
  // cross at 0.5 and 0.2.
  setLocalParams(square, {{0.5, 0.9, 1, 0, ZEL5_Triangle}, {0.1, 0.2, 1, 0, ZEL5_Edg}});
  const Printed printed = capture([&] { ZEL2D_defsiz_ani(square.mesh, square.met); });
  EXPECT_EQ(printed.err,
            "\n  ## Warning: ZEL2D_defmetbdy_2d: Non compatible local parameters:\n hmin (0.5) > hmax (0.2).\n"
            "hmax ignored.");
  // These are the middles of the four sides. With hmax ignored, their size is five times the hmin
  // of 0.5. The warning is compared whole, so it may appear just once for the four.
  for (const int ip : {2, 4, 6, 8}) EXPECT_THAT(tensorOf(square.met, ip), isCloseTo(metricOfSizes(2.5, 2.5)));
}

TEST(BoundaryMetric, NeedsExactlyTwoCurveSides) {
  const Analysed square(grid(2), true);
  // Vertex 2 now has three curve sides, two on the boundary and this one, while vertex 5 in the
  // middle has only this one.
  square.tagEdge(2, 5, KT_REFERENCE);
  // tagEdge marks the sides of triangles but not their vertices, so vertex 5 needs its tag set
  // separately.
  square.mesh->points[5].tag |= KT_REFERENCE;
  const Printed printed = capture([&] { ZEL2D_defsiz_ani(square.mesh, square.met); });
  EXPECT_THAT(printed.err, HasSubstr("at the intersection of 3 edges"));
  EXPECT_THAT(printed.err, HasSubstr("notat the intersection of 2 edges"));
  // Vertices 2 and 5 fall back on the maximal size, as the corner 1 does; vertex 4, with exactly
  // two curve sides, gets the boundary metric.
  for (const int ip : {1, 2, 5}) EXPECT_EQ(square.mesh->points[ip].stamp, ZEL5_SIZEMAP_HMAX);
  EXPECT_EQ(square.mesh->points[4].stamp, ZEL5_SIZEMAP_BDY);
}

TEST(SizesFromEdges, AreTheMeanLengthsOfTheSides) {
  Shape shape = grid(1);
  shape.points.push_back({0.5, 0.25});  // in no triangle
  const Model square(shape);
  ASSERT_TRUE(ZEL2D_doSol_iso(square.mesh, square.met));
  // The mean is taken triangle by triangle, so the diagonal counts twice at vertex 1: (1 + 1 + 2 *
  // sqrt(2)) / 4. Counting each side once would give (2 + sqrt(2)) / 3.
  const double onDiagonal = (1 + std::sqrt(2)) / 2;
  EXPECT_DOUBLE_EQ(square.met->values[1], onDiagonal);
  EXPECT_DOUBLE_EQ(square.met->values[2], 1);
  // The vertex in no triangle has no side to measure and gets ten times the largest mean.
  EXPECT_DOUBLE_EQ(square.met->values[5], 10 * onDiagonal);

  const Outcome otherMode = outcomeOf([&] { return ZEL2D_doSol_ani(square.mesh, square.met); });
  EXPECT_EQ(otherMode.result, 0);
  EXPECT_THAT(otherMode.err, HasSubstr("ZEL2D_doSol_ani: unexpected size of metric: 1.\n"));
  // The refused call must leave the scalar sizes as they were.
  EXPECT_DOUBLE_EQ(square.met->values[2], 1);
}

TEST(SizesFromEdges, MakeTheSidesUnitAndGiveAFlatVertexTheMaximalSize) {
  const Model model(
      {.points = {{0, 0}, {1, 0}, {0.3, 0.1}, {0, 1}, {0.5, 1}, {1, 1}}, .trias = {{{1, 2, 3}}, {{4, 5, 6}}}});
  // The mode is set first, because the hooks are bound to suit it.
  model.mesh->params.aniso = 1;
  ZEL2D_bindMetricHooks(model.mesh, model.met);
  ASSERT_TRUE(ZEL2D_doSol_ani(model.mesh, model.met));
  // Vertex 1 is the origin, so the position of vertex 2 or 3 is also the side that leads to it.
  for (const int ip : {2, 3}) EXPECT_NEAR(quadraticForm(tensorAt(*model.met, 1), position(*model.mesh, ip)), 1, 1e-12);
  EXPECT_GT(model.mesh->trias[1].quality, 0.25);

  const double hmax = model.mesh->params.hmax;
  EXPECT_LT(hmax, 20);
  // The sides at vertex 5 both run along x and say nothing about the size along y, so no metric
  // can be fitted to them.
  EXPECT_THAT(tensorOf(model.met, 5), isCloseTo(metricOfSizes(hmax, hmax)));
}

TEST_P(SizeMap, IsInterpolatedLinearlyInTheSize) {
  const Analysed square(grid(1), GetParam());
  square.giveSizes([](Vec2 at) { return 1 + 2 * at.x; });
  // The result goes to the unused slot 0. Between sizes 1 and 3, a quarter of the way gives 1.5;
  // interpolating 1/h² instead would give about 1.13.
  ZEL5_interpMetricFn(square.mesh, square.met, 1, 2, 0, 0.25);
  EXPECT_DOUBLE_EQ(square.sizeAt(0), 1.5);
}

TEST(Interpolation, FallsBackOnTheComponents) {
  const Analysed square(grid(1), true);
  // The first tensor has determinant 1 * 1 - 1 * 1 = 0, so it has no inverse. Each component is
  // then interpolated alone, the first as 0.75 * 1 + 0.25 * 5 = 2.
  square.setTensors(square.met, [](Vec2 at) { return at.x == 0 ? Tensor{1, 1, 1} : Tensor{5, 1, 9}; });
  const Printed printed = capture([&] { ZEL5_interpMetricFn(square.mesh, square.met, 1, 2, 0, 0.25); });
  EXPECT_THAT(printed.err, HasSubstr("  ## Error: ZEL2D_intmet_ani: at least 1 naive interpolation.\n"));
  EXPECT_THAT(tensorOf(square.met, 0), isCloseTo({2, 1, 3}));
}

}  // namespace
}  // namespace zel::test
