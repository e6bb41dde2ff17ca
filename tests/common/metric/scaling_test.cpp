/*
 * Tests the scaling of a mesh, its sizes or metrics and its level set into a unit box, and the way
 * back. A small box with known extents is filled with sizes or metrics, scaled, and compared with
 * values worked out by hand. Some tests then unscale it and expect the given values again. A table
 * of spoiled boxes checks that bad input is refused with a message and leaves the data as it was.
 */
#include "common/metric/scaling.h"

#include <cfloat>

#include "common/metric/bounds.h"
#include "common/metric/truncation.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/tensors.h"

namespace zel::test {
namespace {

// The box 0 <= x <= 4, 1 <= y <= 3, with a level set and a local parameter.
struct Box : Model {
  // The larger extent is 4, along x, so lengths are divided by 4 and metrics multiplied by 16.
  Box() : Model(Shape{.points = {{0, 1}, {4, 1}, {4, 3}, {0, 3}}, .trias = {{{1, 2, 3}}, {{1, 3, 4}}}}) {
    setScalars(ls, [](Vec2 at) { return at.x - 2; });
    set(ZEL2D_DPARAM_ls, 1);
    EXPECT_TRUE(ZEL2D_Set_iparameter(mesh, met, ZEL2D_IPARAM_parameters, 1));
    EXPECT_TRUE(ZEL2D_Set_localParameter(mesh, met, ZEL5_Edg, 1, 0.25, 2, 0.5));
  }

  void set(int code, double value) const {
    capture([&] { ZEL2D_Set_dparameter(mesh, met, code, value); });
  }
  void giveSizes(double atLastPoint) const {
    setScalars(met, [](Vec2) { return 0.4; });
    met->values[4] = atLastPoint;
  }
  void giveMetrics(Tensor atLastPoint) const {
    setTensors(met, [](Vec2) { return Tensor{1, 0, 1}; });
    std::ranges::copy(atLastPoint, valuesAt(*met, 4));
  }

  // An image of the mesh structure and the tables it is compared with. Comparing bytes works where
  // comparing values would not, since a spoiled box may hold NaN, which differs from itself.
  std::string bytes() const {
    std::string all;
    // Copying the mesh structure takes in only the pointers, so the tables are added one by one. A
    // table that is null adds nothing.
    const auto add = [&](const auto* table, int count) {
      if (table) all.append(reinterpret_cast<const char*>(table), count * sizeof(*table));
    };
    add(mesh, 1);
    add(mesh->points, 5);
    add(mesh->params.localParams, 1);
    add(met->values, 5 * met->size);
    add(ls->values, 5);
    return all;
  }
};

TEST(Scaling, TakesEveryLengthIntoTheUnitBoxAndBack) {
  Box box;
  const ZEL5_Params& params = box.mesh->params;
  box.giveSizes(0.04);
  box.set(ZEL2D_DPARAM_hmin, 0.08);
  // Leaves out the size of point 4, which truncation changes for good.
  const auto lengths = [&] {
    const auto [hmin, hmax, hausd, ref, entity] = *params.localParams;
    return std::vector{params.hmin, params.hausd, params.lsValue,     hmin,
                       hmax,        hausd,        box.met->values[1], box.ls->values[2]};
  };
  const std::vector<double> given = lengths();

  ASSERT_TRUE(ZEL5_scaleMesh(box.mesh, box.met, box.ls));
  // Equality can be exact because dividing by 4, a power of two, loses no digits here.
  for (size_t i = 0; i < given.size(); ++i) EXPECT_EQ(lengths()[i], given[i] / 4) << i;
  EXPECT_THAT(box.mesh->points[3].c, ::testing::ElementsAre(1, 0.5, 0));
  // 0.04 / 4 = 0.01 lies below the scaled hmin, 0.08 / 4 = 0.02, and is raised to it.
  EXPECT_EQ(box.met->values[4], 0.02);
  // Not given, so derived as ten times the largest scaled size, 0.4 / 4 = 0.1.
  EXPECT_EQ(params.hmax, 1);

  // The second round checks that unscaling a mesh that is no longer scaled changes nothing.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ZEL5_unscaleMesh(box.mesh, box.met, box.ls));
    EXPECT_EQ(lengths(), given);
    EXPECT_THAT(box.mesh->points[3].c, ::testing::ElementsAre(4, 3, 0));
    EXPECT_EQ(params.hmax, -1);
  }
}

TEST(Scaling, MultipliesMetricsByTheSquaredExtentAndRepairsThemBetweenGivenBounds) {
  Box box;
  // Metrics are truncated through this global pointer, so it is set before scaling. It keeps its
  // value after the test.
  ZEL5_truncateAniFn = ZEL5_2dSolTruncature_ani;
  box.giveMetrics({-1, 0, 1});
  box.set(ZEL2D_DPARAM_hmin, 0.1);
  box.set(ZEL2D_DPARAM_hmax, 2);
  ASSERT_TRUE(ZEL5_scaleMesh(box.mesh, box.met, nullptr));
  EXPECT_THAT(tensorOf(box.met, 1), isCloseTo({16, 0, 16}));
  ASSERT_TRUE(ZEL5_unscaleMesh(box.mesh, box.met, nullptr));
  EXPECT_THAT(tensorOf(box.met, 1), isCloseTo({1, 0, 1}));
  // The entry -1 is replaced by the metric of hmax: 1 / 2² = 0.25. The direction along y keeps its
  // 1.
  EXPECT_THAT(tensorOf(box.met, 4), isCloseTo({0.25, 0, 1}));
}

TEST(Scaling, SetsTheDefaultBoundsOnlyWhenNothingElseWill) {
  Box plain, constant, optimised;
  constant.set(ZEL2D_DPARAM_hsiz, 1);
  optimised.mesh->params.optim = 1;
  for (const Box* box : {&plain, &constant, &optimised}) {
    ASSERT_TRUE(ZEL5_scaleMesh(box->mesh, box->met, nullptr));
    // A constant size or the optim mode leaves hmax at -1; the plain box gets the default 2.
    EXPECT_EQ(box->mesh->params.hmax, box == &plain ? 2 : -1);
  }
}

TEST(Scaling, ServesMeshesInSpace) {
  Box box;
  box.mesh->dim = 3;
  // The largest extent is now 8, along z, so metrics are multiplied by 64.
  box.mesh->points[4].c[2] = 8;
  std::array<double, 30> values{};
  ZEL5_Sol met{};
  met.np = 4;
  met.size = 6;
  met.values = values.data();
  ZEL5_fillConstantMetric(box.mesh, &met, 0.5);
  // Does nothing, so the values compared below show the scaling alone.
  ZEL5_truncateAniFn = [](ZEL5_Mesh*, ZEL5_Sol*) { return 1; };

  // With 4 on the diagonal, 4 · 4 - 5² = -9, while the leading minors 4 and 16 are positive.
  values[28] = 5;  // m23 of the last point: only the full determinant is negative
  EXPECT_EQ(outcomeOf([&] { return ZEL5_scaleMesh(box.mesh, &met, nullptr); }).result, 0);
  values[28] = 1;
  ASSERT_TRUE(ZEL5_scaleMesh(box.mesh, &met, nullptr));
  EXPECT_THAT(box.mesh->points[4].c, ::testing::ElementsAre(0, 0.25, 1));
  // Size 0.5 gives 1 / 0.5² = 4, and 4 · 64 = 256; the m23 entry becomes 1 · 64.
  EXPECT_THAT(std::vector(values.begin() + 24, values.end()), ::testing::ElementsAre(256, 0, 0, 256, 64, 256));
}

// A way to damage a good box, with a part of the message it must cause.
struct Refusal {
  const char* message;
  void (*spoil)(Box& box);
};

const Refusal kRefusals[] = {
    {"position of vertex 4 is not finite", [](Box& box) { box.mesh->points[4].c[1] = NAN; }},
    {"position of vertex 4 is not finite", [](Box& box) { box.mesh->points[4].c[0] = -INFINITY; }},
    {"extent is too large", [](Box& box) { box.mesh->points[1].c[0] = -(box.mesh->points[2].c[0] = DBL_MAX); }},
    {"contains non-zero points", [](Box& box) { box.mesh->np = 1; }},
    {"at least 1 wrong metric", [](Box& box) { box.giveSizes(0); }},
    {"size of vertex 4", [](Box& box) { box.giveSizes(-1); }},
    {"size of vertex 4", [](Box& box) { box.giveSizes(NAN); }},
    {"size of vertex 4", [](Box& box) { box.giveSizes(INFINITY); }},
    {"size of vertex 4", [](Box& box) { box.giveSizes(DBL_TRUE_MIN); }},
    {"metric of vertex 4 is not finite",
     [](Box& box) {
       box.giveMetrics({1, NAN, 1});
     }},
    {"metric of vertex 4 is not finite",
     [](Box& box) {
       // Finite as given, but it overflows when multiplied by 16.
       box.giveMetrics({1, 0, DBL_MAX});
     }},
    {"metric of vertex 4 is not positive definite",
     [](Box& box) {
       // The diagonal is positive, but the determinant is 1 - 4 = -3.
       box.giveMetrics({1, 2, 1});
     }},
    {"metric of vertex 4 is not positive definite",
     [](Box& box) {
       box.giveMetrics({0, 0, 1});
     }},
    {"level-set value of vertex 4", [](Box& box) { box.ls->values[4] = NAN; }},
    {"level to discretise", [](Box& box) { box.set(ZEL2D_DPARAM_ls, NAN); }},
    {"negative user setted hmin", [](Box& box) { box.set(ZEL2D_DPARAM_hmin, -2); }},
    {"hmin is not", [](Box& box) { box.set(ZEL2D_DPARAM_hmin, NAN); }},
    {"hmax is not", [](Box& box) { box.set(ZEL2D_DPARAM_hmax, 0); }},
    {"hsiz is not", [](Box& box) { box.set(ZEL2D_DPARAM_hsiz, INFINITY); }},
    {"local parameter", [](Box& box) { box.mesh->params.localParams->hmax = NAN; }},
    {"larger than maximal one.\n\n  ## Error: ZEL5_scale_meshAndSol: Exit program.\n",
     [](Box& box) {
       box.set(ZEL2D_DPARAM_hmin, 2);
       box.set(ZEL2D_DPARAM_hmax, 1);
     }},
};

TEST(Scaling, RefusesBeforeItChangesAnything) {
  for (const auto& [message, spoil] : kRefusals) {
    Box box;
    spoil(box);
    // Taken after the damage, so the comparison covers only what the scaling call does.
    const std::string before = box.bytes();
    const Outcome outcome = outcomeOf([&] { return ZEL5_scaleMesh(box.mesh, box.met, box.ls); });
    EXPECT_EQ(outcome.result, 0) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
    // Compared inside EXPECT_TRUE, so a failure prints the message and not the raw bytes.
    EXPECT_TRUE(box.bytes() == before) << message;
  }
}

}  // namespace
}  // namespace zel::test
