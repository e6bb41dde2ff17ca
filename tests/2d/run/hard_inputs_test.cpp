// Inputs on which a run once hung, crashed or went wrong, each cut down to what it takes.
#include <cmath>
#include <optional>

#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// A row gives only what differs from the defaults, so one that names no status must end in
// ZEL5_STATUS_OK. Rows that expect a failure leave area unset, which skips the checks of the
// resulting mesh.
struct HardInput {
  const char* name;
  Shape shape;
  // The default does nothing, so the test can call the pointer without a null check.
  void (*prepare)(const Model&) = [](const Model&) {};
  int status = ZEL5_STATUS_OK;
  const char* message = "";
  std::optional<double> area = {};  // of a valid input, whose result must be valid too
  int leastPoints = 0;
};

void set(const Model& m, int code, double value) { ASSERT_TRUE(ZEL2D_Set_dparameter(m.mesh, m.met, code, value)); }

// Vertex numbers in a shape start at 1. In the fan that goes round twice, vertex 1 is the centre
// and each triangle skips one of five rim points, so the five angles of 144 degrees add up to 720.
const HardInput kHardInputs[] = {
    {.name = "TriangleThatNamesAVertexTwice",
     .shape = {.points = grid(1).points,
               .trias = {{{1, 2, 4}}, {{1, 4, 3}}, {{4, 3, 3}, 1}, {{3, 4, 1}}},
               .quads = {{{2, 4, 2, 4}}}},
     .prepare = [](const Model& m) { set(m, ZEL2D_DPARAM_hsiz, 0.2); },
     .status = ZEL5_STATUS_SAVABLE_FAILURE,
     .message = "triangle 3 names vertex 3 twice.\n"},
    {.name = "InvertedTriangleOnTheBackOfAnother",
     .shape = {.points = grid(1).points, .trias = {{{1, 2, 3}}, {{1, 3, 2}}}},
     .status = ZEL5_STATUS_SAVABLE_FAILURE,
     .message = "triangle 2 is inverted.\n"},
    {.name = "ThreeTrianglesOnAnEdge",
     .shape = {.points = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, -1}}, .trias = {{{1, 2, 3}}, {{1, 2, 4}}, {{2, 1, 5}}}},
     .status = ZEL5_STATUS_SAVABLE_FAILURE,
     .message = "triangles overlap at vertex 1.\n"},
    {.name = "FanThatGoesRoundTwice",
     .shape = {.points = fan(5).points, .trias = {{{1, 2, 4}}, {{1, 4, 6}}, {{1, 6, 3}}, {{1, 3, 5}}, {{1, 5, 2}}}},
     .status = ZEL5_STATUS_SAVABLE_FAILURE,
     .message = "triangles overlap at vertex 1.\n"},
    {.name = "TriangleHungOnAnInnerVertex",
     .shape = {.points = fan(6).points, .trias = {{{1, 2, 4}}, {{1, 4, 6}}, {{1, 6, 2}}, {{1, 3, 5}}}},
     .status = ZEL5_STATUS_SAVABLE_FAILURE,
     .message = "triangles overlap at vertex 1.\n"},
    {.name = "CrackWhoseLipsCrossByRounding",
     .shape = {.points = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1e-14}},
               .trias = {{{1, 2, 3}}, {{1, 3, 4}}, {{1, 4, 5}}, {{1, 5, 6}}}},
     .area = 2.0},
    {.name = "CornerBetweenTwoTinySides",
     .shape = {.points = {{0, 0}, {1e-8, 0}, {1, 0}, {0, 1}, {0, 1e-8}},
               .trias = {{{1, 2, 5}}, {{2, 3, 4}}, {{2, 4, 5}}}},
     .area = 0.5},
    {.name = "MetricUnderAMaximalSizeWhoseSquareOverflows",
     .shape = grid(2),
     .prepare =
         [](const Model& m) {
           // The tensor asks for sizes 1/sqrt(100) = 0.1 along x and 1/sqrt(400) = 0.05 along y,
           // about 10 by 20 steps over the unit square. The 150 points asked for below show that
           // this metric survives an hmax whose square is infinite.
           m.setTensors(m.met, [](Vec2) { return std::array{100.0, 0.0, 400.0}; });
           set(m, ZEL2D_DPARAM_hmax, 1e300);
         },
     .area = 1.0,
     .leastPoints = 150},
    {.name = "EdgeThatIsNoSide",
     .shape = {.points = grid(2).points, .trias = grid(2).trias, .edges = {{1, 2, 5}, {1, 9, 6}}},
     .prepare = [](const Model& m) { set(m, ZEL2D_DPARAM_hsiz, 0.2); },
     .message = "ZEL2D_assignEdge: 1 edges are no side of the mesh and are dropped; the first joins 1 and 9, of "
                "reference 6.\n",
     .area = 1.0},
    {.name = "BudgetRunsOutOnTrianglesFinerThanTheCoordinates",
     .shape = {.points = {{1e15, 0}, {1e15 + 1, 0}, {1e15, 1}}, .trias = {{{1, 2, 3}}}},
     .prepare =
         [](const Model& m) {
           set(m, ZEL2D_DPARAM_hsiz, 0.001);
           // Near 1e15 neighbouring doubles lie 0.125 apart, so x can take just nine values across
           // this triangle and sides of 0.001 cannot be had.
           m.dropSpareCapacity();
           m.limitBudget(200000);
         },
     .status = ZEL5_STATUS_FATAL_FAILURE,
     .message = "too thin for the precision"},
};

// A filled level set takes precedence over the triangles; without one, a mesh that has triangles
// is adapted and one that has none is generated.
int runSuitableEntry(const Model& model) {
  if (model.ls->np > 0) return ZEL2D_zel2dls(model.mesh, model.ls, model.met);
  return (model.mesh->nt > 0 ? ZEL2D_zel2dlib : ZEL2D_zel2dmesh)(model.mesh, model.met);
}

class HardInputs : public ::testing::TestWithParam<HardInput> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HardInput. Its output becomes the test's name, so row names must be unique and made of letters,
// digits or underscores.
void PrintTo(const HardInput& input, std::ostream* stream) { *stream << input.name; }

INSTANTIATE_TEST_SUITE_P(, HardInputs, ::testing::ValuesIn(kHardInputs), ::testing::PrintToStringParamName());

TEST_P(HardInputs, EndSoundly) {
  const HardInput& input = GetParam();
  const Model model(input.shape);
  input.prepare(model);
  // The input is prepared before the capture starts, so the message compared below comes from the
  // run alone.
  const Outcome outcome = outcomeOf([&] { return runSuitableEntry(model); });
  EXPECT_EQ(outcome.result, input.status) << outcome.err;
  EXPECT_THAT(outcome.err, HasSubstr(input.message));
  EXPECT_GE(model.mesh->np, input.leastPoints);
  if (!input.area) return;
  EXPECT_EQ(defectOf(*model.mesh), "");
  EXPECT_NEAR(areaOf(*model.mesh), *input.area, 1e-12);
}

}  // namespace
}  // namespace zel::test
