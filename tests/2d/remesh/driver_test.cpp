/*
 * Runs the whole adaptation on squares and checks the mesh, the messages and the order of the
 * stages. Analysed prepares a mesh with its sizes, adapt() runs the driver and captures its result
 * and output, and the tests read both. To see which stages ran, noteHooks() swaps the global size
 * map hooks for ones that append a letter to a shared string and can be told to fail. The last two
 * tests call the inner loop directly, once short of memory and once on triangles it must leave
 * alone.
 */
#include "2d/remesh/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/analysed.h"
#include "support/console.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using ::testing::ContainsRegex;

Outcome adapt(const Analysed& model) {
  return outcomeOf([&] { return ZEL2D_adaptDriver(model.mesh, model.met); });
}

// Gives the share of sides with a length near 1 in the metric. A side between two triangles counts
// once from each, in the sum as in the divisor, so the result stays between 0 and 1. The mesh
// needs at least one triangle, and ZEL5_edgeLengthFn must fit its metric.
double shareOfUnitSides(const Analysed& model) {
  int unit = 0;
  for (const int k : usedTrias(*model.mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(model.mesh->trias[k], i);
      const double length = ZEL5_edgeLengthFn(model.mesh, model.met, a, b);
      unit += length > 0.7 && length < 1.42;
    }
  }
  return unit / (3.0 * countOf(usedTrias(*model.mesh)));
}

TEST(AdaptDriver, FitsTheSizeMapAndKeepsTheSubDomains) {
  // This tensor asks for sides of 1/30 along (1, 1), where it yields 500 + 400 = 900, and of 1/10
  // along (1, -1), where it yields 100.
  const auto stretched = [](Model& m) { m.setTensors(m.met, [](Vec2) { return std::array{500., 400., 500.}; }); };
  const auto halves = [](Vec2 at) { return at.x < 0.5 ? 1 : 2; };
  const Analysed refined(grid(2, halves), 0.06), coarsened(grid(30, halves), 0.1);
  const Analysed sheared(grid(2, halves), 1.0, stretched);
  for (const Analysed* model : {&refined, &coarsened, &sheared}) {
    // The hooks are global, while two of these models have scalar sizes and one has tensors, so
    // each binds its own before its run and before its sides are measured.
    ZEL2D_bindMetricHooks(model->mesh, model->met);
    ASSERT_EQ(adapt(*model).result, 1);
    EXPECT_EQ(defectOf(*model->mesh), "");
    EXPECT_NEAR(areaOf(*model->mesh, 1), 0.5, 1e-12);
    EXPECT_NEAR(perimeterOf(*model->mesh), 4.0, 1e-12);
    EXPECT_GT(shareOfUnitSides(*model), 0.9);
  }
}

// The hooks of the size map, replaced by ones that note their calls.
std::string calls;
// Holds the letter of the hook that must fail; 0 matches none of them.
char failingHook;

template <char name>
int notingHook(ZEL5_Mesh* /*mesh*/, ZEL5_Sol* /*met*/) {
  // Noted before the result is decided, so a failing hook leaves its letter too.
  calls += name;
  return name != failingHook;
}

void noteHooks(char failing = 0) {
  calls.clear();
  failingHook = failing;
  ZEL5_sizeMapFn = notingHook<'s'>;
  ZEL5_gradationFn = notingHook<'g'>;
  ZEL5_gradRequiredFn = notingHook<'r'>;
}

// hmax halves the sides of the square once, the analysis in the metric twice more.
TEST(AdaptDriver, StopsAfterTheStageThatTheEnvironmentNames) {
  // Points grow with the halvings: one leaves 3 by 3 = 9 points, three leave 9 by 9 = 81. The
  // letters show how far the run came, as a stage after the exit would have added its own.
  const struct {
    const char *variable, *stage, *calls;
    int points;
  } cases[] = {{"ZEL_SAVE_ANATRI1", "ANATRI-1", "", 9},
               {"ZEL_SAVE_DEFSIZ", "DEFSIZ", "s", 9},
               {"ZEL_SAVE_GRADSIZ", "GRADSIZ", "sgr", 9},
               {"ZEL_SAVE_ANATRI2", "ANATRI-2", "sgr", 81}};
  for (const auto& row : cases) {
    const Analysed square(grid(1), 0.1);
    square.mesh->params.hmax = 0.8;
    noteHooks();
    setenv(row.variable, "", 1);
    const Outcome outcome = adapt(square);
    // Cleared before the checks, since a variable left set would cut short the runs of later rows
    // and tests.
    unsetenv(row.variable);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.out, std::string("  ## WARNING: EXIT AFTER ") + row.stage + ". (" + row.variable +
                               " env variable is exported).\n");
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(square.mesh->np, row.points) << row.variable;
  }
}

TEST(AdaptDriver, NamesTheStageThatFails) {
  // With no bytes left the first split already fails. With 1000 the run reaches the hooks, and if
  // neither fails it gets as far as the adaptation before memory runs out.
  const struct {
    char failingHook;
    size_t bytesLeft;
    const char* message;
  } cases[] = {{0, 0, "Unable to complete surface mesh. Exit program.\n  ## Unable to split mesh-> Exiting.\n"},
               {'s', 1000, "  ## Metric undefined. Exit program.\n"},
               {'g', 1000, "  ## Gradation problem. Exit program.\n"},
               {0, 1000, "  ## Unable to proceed adaptation. Exit program.\n"}};
  for (const auto& row : cases) {
    const Analysed square(grid(1), 0.01);
    noteHooks(row.failingHook);
    // Spare slots would let the mesh grow without asking the budget, so they have to go first.
    square.dropSpareCapacity();
    square.limitBudget(row.bytesLeft);
    const Outcome outcome = adapt(square);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr(row.message));
    EXPECT_NEAR(perimeterOf(*square.mesh), 4.0, 1e-12);
  }
}

TEST(AdaptDriver, ReportsTotalsOrPassesByVerbosity) {
  const auto reportAt = [](int verbosity) {
    const Analysed square(grid(1), 0.1);
    square.mesh->params.verbosity = verbosity;
    return adapt(square).out;
  };
  // Silent at 0, one total with its iterations at 1, and a line for single passes without
  // iterations at 5.
  EXPECT_EQ(reportAt(0), "");
  EXPECT_THAT(reportAt(1), HasSubstr("           42 splitted,        0 collapsed,        0 swapped, 4 iter.\n"));
  EXPECT_THAT(reportAt(1), ContainsRegex("swapped, +[0-9]+ moved, [0-9] iter. \n$"));
  EXPECT_THAT(reportAt(5), HasSubstr("           32 splitted,        0 collapsed,        0 swapped\n"));
  EXPECT_THAT(reportAt(5), Not(ContainsRegex("swapped.*iter")));
}

TEST(AdaptLoop, StopsSplittingWhenMemoryRunsOut) {
  const Analysed square(grid(4), 0.01);
  square.dropSpareCapacity();
  square.limitBudget(3000);
  const Outcome outcome = outcomeOf([&] { return ZEL2D_adaptLoop(square.mesh, square.met); });
  // Running out of memory is no failure here: the loop keeps the splits it has made, hence more
  // than the 25 points of the start.
  EXPECT_EQ(outcome.result, 1);
  EXPECT_THAT(outcome.out, HasSubstr("unable to allocate"));
  EXPECT_GT(square.mesh->np, 25);
  EXPECT_EQ(defectOf(*square.mesh), "");
}

TEST(AdaptLoop, StartsNothingFromTrianglesOfNegativeReference) {
  Shape shape = grid(4, [](Vec2) { return -1; });
  // Point 13 leaves the centre, so that smoothing would have a reason to move it. The size 0.01
  // tempts the loop to split, 10 to collapse.
  shape.points[12] = {0.6, 0.4};
  for (const double size : {0.01, 10.0}) {
    const Analysed model(shape, size);
    ASSERT_EQ(ZEL2D_adaptLoop(model.mesh, model.met), 1);
    ASSERT_EQ(countOf(usedPoints(*model.mesh)), 25);
    for (int k = 1; k <= 32; ++k) EXPECT_THAT(model.mesh->trias[k].v, testing::ElementsAreArray(shape.trias[k - 1].v));
    EXPECT_EQ(position(*model.mesh, 13).x, 0.6);
  }
}

}  // namespace
}  // namespace zel::test
