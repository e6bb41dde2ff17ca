// What the adaptation and generation entries make.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "common/core/entities.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using Tensor = std::array<double, 3>;
using Metric = std::function<Tensor(Vec2)>;

// A size h becomes 1/h² on the diagonal, so 0.05 gives 400 and a side of length 0.05 measures 1.
// The closure copies the size function because it outlives the argument.
Metric isotropic(const std::function<double(Vec2)>& size) {
  return [size](Vec2 p) { return Tensor{1 / (size(p) * size(p)), 0, 1 / (size(p) * size(p))}; };
}

Metric constant(double size) {
  return isotropic([size](Vec2) { return size; });
}

// The share of the sides whose length, in the metric at their middle, is near 1.
double shareOfUnitSides(const ZEL5_Mesh& mesh, const Metric& metric) {
  int unit = 0;
  // A side between two triangles is counted from both, a boundary side once; the divisor of three
  // sides per triangle counts them the same way.
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const Vec2 a = position(mesh, mesh.trias[k].v[i]), b = position(mesh, mesh.trias[k].v[(i + 1) % 3]), u = b - a;
      // The metric is sampled once per side, so the length is exact only where the metric is
      // constant along it.
      const auto [m11, m12, m22] = metric(midpoint(a, b));
      const double length = std::sqrt(m11 * u.x * u.x + 2 * m12 * u.x * u.y + m22 * u.y * u.y);
      unit += length > 0.6 && length < 1.5;
    }
  }
  // This relies on nt being the number of used triangles, as it is once a run has packed the mesh.
  return unit / (3.0 * mesh.nt);
}

// The type of the value picks the overload: an int goes to the integer parameters and a double to
// the real ones. A real parameter therefore needs a double, even for a whole number.
void set(const Model& model, int code, int value) {
  ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, model.met, code, value));
}

void set(const Model& model, int code, double value) {
  ASSERT_TRUE(ZEL2D_Set_dparameter(model.mesh, model.met, code, value));
}

// Runs the entry that suits the mesh, and checks what holds of every result.
void run(const Model& model, double area, double tolerance = 1e-12) {
  // The choice is made anew at each call. A model that began as a boundary has triangles after its
  // first run, so a second run on it goes through adaptation.
  const auto entry = model.mesh->nt > 0 ? ZEL2D_zel2dlib : ZEL2D_zel2dmesh;
  const Outcome outcome = outcomeOf([&] { return entry(model.mesh, model.met); });
  // A fatal failure leaves this helper but not the test that called it, whose later checks still
  // run.
  ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
  EXPECT_EQ(defectOf(*model.mesh), "");
  // The tolerance is relative to the area: 0.03 allows an error of 3 %.
  EXPECT_NEAR(areaOf(*model.mesh), area, tolerance * area);
  // No stored point may be left unused, and the metric must have an entry for each point.
  EXPECT_EQ(countOf(usedPoints(*model.mesh)), model.mesh->np);
  EXPECT_EQ(model.met->np, model.mesh->np);
}

// Runs may renumber the vertices, so tests look them up by position. Numbers start at 1, which
// leaves 0 to mean that no vertex lies there.
int findPoint(const ZEL5_Mesh& mesh, Vec2 at) {
  for (const int ip : usedPoints(mesh)) {
    if (norm(position(mesh, ip) - at) < 1e-12) return ip;
  }
  return 0;
}

// Each test runs on the unit square, given once as a triangulation and once as a boundary.
class BothEntries : public ::testing::TestWithParam<bool> {
 protected:
  // Both forms start with boundary sides of 1/8. GoogleTest builds the fixture afresh for each
  // test, so a test may run this model several times without touching the others.
  Model model{GetParam() ? boundary({rectangle(1, 1, 8)}) : grid(8)};
};

INSTANTIATE_TEST_SUITE_P(, BothEntries, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Generation" : "Adaptation"; });

TEST_P(BothEntries, RefineAndThenCoarsenToAConstantSize) {
  for (const double size : {0.03, 0.15}) {
    // The first pass leaves its metric in the model, so it is reset before the next constant size
    // is asked for.
    ZEL2D_Reset_solution(model.mesh, model.met);
    set(model, ZEL2D_DPARAM_hsiz, size);
    run(model, 1.0);
    EXPECT_GT(shareOfUnitSides(*model.mesh, constant(size)), 0.95);
    EXPECT_NEAR(perimeterOf(*model.mesh), 4.0, 1e-12);
    // An isotropic metric stores the size itself, not 1/h². The arrays start at 1, so index np is
    // the last vertex.
    EXPECT_DOUBLE_EQ(model.met->values[model.met->np], size);
  }
}

TEST_P(BothEntries, FollowASizeMapInEitherModeAndPassTheDebugChecks) {
  const auto size = [](Vec2 p) { return 0.02 + 0.08 * p.x; };
  set(model, ZEL2D_IPARAM_debugMode, 1);
  // The second pass starts from the mesh adapted by the first, whose vertices are new, so the
  // sizes are set again. It also takes the metric from three values per vertex back to one.
  for (const int aniso : {1, 0}) {
    model.setScalars(model.met, size);
    set(model, ZEL2D_IPARAM_anisotropy, aniso);
    run(model, 1.0);
    EXPECT_EQ(model.met->size, aniso ? 3 : 1);
    EXPECT_GT(shareOfUnitSides(*model.mesh, isotropic(size)), 0.9);
  }
}

TEST_P(BothEntries, FollowASlantedMetric) {
  // The eigenvalues are 1300 + 1200 = 2500 and 1300 - 1200 = 100, whose inverse square roots are
  // the two sizes.
  const Metric metric = [](Vec2) { return Tensor{1300, 1200, 1300}; };  // 0.02 along (1, 1), 0.1 across
  // The second round gives the metric again at the vertices the first one made, and only its
  // result has to meet the share.
  for (int round = 0; round < 2; ++round) {
    model.setTensors(model.met, metric);
    run(model, 1.0);
  }
  EXPECT_GT(shareOfUnitSides(*model.mesh, metric), 0.9);
}

TEST_P(BothEntries, TakeASolutionThatWasSizedUnderASmallerCapacity) {
  model.setScalars(model.met, [](Vec2) { return 0.05; });
  // The order matters here: the metric is given and the spare capacity dropped before the mesh is
  // filled again, so the run meets a solution older than its mesh.
  model.dropSpareCapacity();
  model.fill(GetParam() ? boundary({rectangle(1, 1, 8)}) : grid(8));
  run(model, 1.0);
}

TEST_P(BothEntries, WorkUnderEverySwitch) {
  const Shape input = GetParam() ? boundary({rectangle(1, 1, 8)}) : grid(8);
  for (const int code : {ZEL2D_IPARAM_optim, ZEL2D_IPARAM_noinsert, ZEL2D_IPARAM_noswap, ZEL2D_IPARAM_nomove,
                         ZEL2D_IPARAM_nosurf, ZEL2D_IPARAM_nreg, ZEL2D_IPARAM_xreg, ZEL2D_IPARAM_nofem,
                         ZEL2D_IPARAM_nosizreq, ZEL2D_IPARAM_opnbdy, ZEL2D_IPARAM_anisotropy}) {
    SCOPED_TRACE(code);
    // Each switch gets its own model, so that none acts on the result of another.
    const Model switched(input);
    set(switched, code, 1);
    if (code != ZEL2D_IPARAM_optim) set(switched, ZEL2D_DPARAM_hsiz, 0.05);
    run(switched, 1.0);
    const ZEL5_Mesh& mesh = *switched.mesh;
    const auto isKept = [&](Vec2 point) { return findPoint(mesh, point) != 0; };
    // The comparison works both ways. The number of points must stay the same under noinsert, and
    // under optim when triangles were given; under the other switches it must change.
    EXPECT_EQ(mesh.np == std::ssize(input.points),
              code == ZEL2D_IPARAM_noinsert || (code == ZEL2D_IPARAM_optim && !GetParam()));
    // The boundary keeps its 4 * 8 = 32 sides of 0.125, although hsiz asks for 0.05.
    if (code == ZEL2D_IPARAM_nosurf) {
      EXPECT_EQ(mesh.na, 32);
      EXPECT_TRUE(std::ranges::all_of(rectangle(1, 1, 8), isKept));
    }
  }
}

TEST_P(BothEntries, KeepRequiredVerticesAndEdges) {
  Shape shape = GetParam() ? boundary({rectangle(1, 1, 8)}) : grid(8);
  // A grid comes without edges, so two are added to make edge 2 exist, joining vertices 2 and 3.
  if (!GetParam()) shape.edges = {{1, 2}, {2, 3}};
  model.fill(shape);
  ASSERT_TRUE(ZEL2D_Set_requiredEdge(model.mesh, 2) && ZEL2D_Set_requiredVertex(model.mesh, 6));
  set(model, ZEL2D_DPARAM_hsiz, 0.03);
  run(model, 1.0);
  // Vertices count from 1 but shape.points from 0, so edge 2 ends at points[1] and points[2], and
  // required vertex 6 is points[5]. The side of 1/8 must stay whole under a size of 0.03.
  EXPECT_TRUE(hasSide(*model.mesh, findPoint(*model.mesh, shape.points[1]), findPoint(*model.mesh, shape.points[2])));
  EXPECT_NE(findPoint(*model.mesh, shape.points[5]), 0);
}

TEST(Adaptation, GivesEachReferenceItsLocalSizesAndKeepsTheInterface) {
  const Model model(grid(8, [](Vec2 p) { return p.x < 0.5 ? 1 : 2; }));
  set(model, ZEL2D_DPARAM_hmax, 0.2);
  set(model, ZEL2D_IPARAM_parameters, 1);
  // The number of local parameters has to be set first, since that makes room for this entry. It
  // limits reference 1 to sizes between 0.001 and 0.03.
  ASSERT_TRUE(ZEL2D_Set_localParameter(model.mesh, model.met, ZEL5_Triangle, 1, 0.001, 0.03, 0.01));
  run(model, 1.0);
  EXPECT_NEAR(areaOf(*model.mesh, 1), 0.5, 1e-12);
  const auto fine = std::count_if(model.mesh->trias + 1, model.mesh->trias + model.mesh->nt + 1,
                                  [](const ZEL5_MeshTriangle& tria) { return tria.ref == 1; });
  EXPECT_GT(fine, 3 * (model.mesh->nt - fine));

  set(model, ZEL2D_IPARAM_nsd, 2);
  // Keeping only sub-domain 2 of the adapted mesh leaves half of the square.
  run(model, 0.5);
}

TEST(Adaptation, TakesAVertexThatWasMovedAfterTheTrianglesWereSet) {
  const Model model(grid(1));
  // Vertex 4 moves from (1, 1) to (2, 1). The square becomes a trapezium with parallel sides 1 and
  // 2 and height 1, of area 1.5.
  ASSERT_TRUE(ZEL2D_Set_vertex(model.mesh, 2, 1, 0, 4));
  run(model, 1.5);
}

TEST(Adaptation, KeepsASideStraightWhereTheReferenceChangesItsSign) {
  const Model model(grid(4, [](Vec2 p) { return p.x < 0.5 ? 1 : -1; }));
  set(model, ZEL2D_DPARAM_hsiz, 0.05);
  run(model, 1.0);
}

TEST(Adaptation, LeavesQuadrilateralsAttached) {
  Shape shape = grid(2);
  // The last two of the eight triangles filled the upper right cell, which the quadrilateral now
  // takes. The triangles left cover 0.75.
  shape.trias.resize(6);
  shape.quads = {{{5, 6, 9, 8}, 7}};
  const Model model(shape);
  set(model, ZEL2D_DPARAM_hsiz, 0.1);
  run(model, 0.75);
  ASSERT_EQ(model.mesh->nq, 1);
  const ZEL5_MeshQuad& quad = model.mesh->quads[1];
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.v[i], findPoint(*model.mesh, shape.points[shape.quads[0].v[i] - 1]));
  // These are the two sides the quadrilateral shares with triangles. They must stay undivided at
  // length 0.5, although hsiz is 0.1.
  EXPECT_TRUE(hasSide(*model.mesh, quad.v[0], quad.v[1]) && hasSide(*model.mesh, quad.v[0], quad.v[3]));
}

TEST(Generation, ReadsRingsAsSmoothCurvesAndKeepsTheSubDomainAskedFor) {
  constexpr Vec2 kFarAway{4.5e5, 5.4e6};
  double areas = 0;
  for (const int nsd : {1, 2}) {
    const Model model(boundary({circle(16, 100, kFarAway), circle(16, 50, kFarAway)}));
    set(model, ZEL2D_DPARAM_hausd, 0.05);
    set(model, ZEL2D_IPARAM_nsd, nsd);
    ASSERT_EQ(outcomeOf([&] { return ZEL2D_zel2dmesh(model.mesh, model.met); }).result, ZEL5_STATUS_OK);
    EXPECT_EQ(defectOf(*model.mesh), "");
    // Each pass keeps one sub-domain, and only the sum of the two is compared with the disc, so it
    // does not matter which number the inner one gets.
    areas += areaOf(*model.mesh, nsd);
  }
  // The polygon itself is 2.6 % smaller than the disc.
  EXPECT_NEAR(areas / (std::numbers::pi * 100 * 100), 1.0, 0.005);
}

// The distance test wants the sides of a circle of radius r no longer than about sqrt(6 hausd r): no side of the
// geometric mesh is longer, and none was split that was short enough already.
TEST(Generation, DividesACurveNoFurtherThanItsDistanceAsks) {
  constexpr double kRadius = 0.5, kHausd = 0.001;
  const double longest = std::sqrt(6 * kHausd * kRadius);
  const Model model(boundary({circle(16, kRadius)}));
  set(model, ZEL2D_DPARAM_hausd, kHausd);
  setenv("ZEL_SAVE_ANATRI1", "", 1);
  const Outcome outcome = outcomeOf([&] { return ZEL2D_zel2dmesh(model.mesh, model.met); });
  // The variable is removed before the first ASSERT, which could otherwise return and leave it set
  // for later tests.
  unsetenv("ZEL_SAVE_ANATRI1");
  ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
  EXPECT_EQ(defectOf(*model.mesh), "");
  ASSERT_GT(model.mesh->na, 0);
  for (int ia = 1; ia <= model.mesh->na; ++ia) {
    const ZEL5_MeshEdge& edge = model.mesh->edges[ia];
    const double length = norm(position(*model.mesh, edge.b) - position(*model.mesh, edge.a));
    EXPECT_LT(length, longest) << ia;
    // Here the longest side allowed is sqrt(0.003) = 0.055. The 16 given sides are 0.195 long;
    // halving them twice gives 0.049, which lies between the two bounds.
    EXPECT_GT(length, longest / 2) << ia;
  }
}

TEST(Generation, KeepsADenselySampledCurve) {
  Ring ellipse = circle(1500);
  for (Vec2& point : ellipse) point.y *= 0.5;
  // The half-axes are 1 and 0.5, hence the area of pi / 2.
  run(Model(boundary({ellipse})), std::numbers::pi / 2, 0.03);
}

}  // namespace
}  // namespace zel::test
