/*
 * Checks that a mesh can be carried along a displacement given at its points, in partial steps
 * with repairs between them, and that a displacement can be saved to a file. A motion test fills a
 * grid model and calls either the whole run or a single stage of it. The whole run is handed a
 * mesh that has not been analysed, whereas the tests of moveMesh and of the split and collapse
 * passes call analyse first. Results are judged by what must survive a motion, such as areas and
 * the validity of the mesh.
 */
#include "2d/motion/motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "2d/motion/displacement_file.h"
#include "2d/motion/repairs.h"
#include "2d/motion/steps.h"
#include "2d/run/hook_binding.h"
#include "2d/run/motion_run.h"
#include "2d/topology/analysis.h"
#include "common/core/blocks.h"
#include "common/core/entities.h"
#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using Field = std::function<Vec2(Vec2)>;

void analyse(const Model& model) {
  ZEL2D_bindMetricHooks(model.mesh, model.met);
  ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh));
}

Outcome runMotionOn(const Model& model) {
  return outcomeOf([&] { return runMotion(*model.mesh, *model.met, *model.disp); });
}

// Weights the mean of each triangle's corners by its area: orientation is twice the signed area,
// so a sixth of it times the sum of the corners is area times mean. The reference must occur in
// the mesh, or the final division is by zero.
Vec2 centroidOf(const ZEL5_Mesh& mesh, int ref) {
  Vec2 moment{};
  for (const int k : usedTrias(mesh)) {
    const auto [a, b, c] = mesh.trias[k].v;
    const Vec2 corners = position(mesh, a) + position(mesh, b) + position(mesh, c);
    if (mesh.trias[k].ref == ref) moment += orientation(mesh, a, b, c) / 6 * corners;
  }
  return moment / areaOf(mesh, ref);
}

TEST(Motion, IsRefusedWithoutItsLibrary) {
  const Model model(grid(2));
  model.setVectors(model.disp, [](Vec2) { return Vec2{1, 0}; });
  int32_t* invalid = nullptr;
  const Outcome outcome = outcomeOf([&] { return ZEL2D_zel2d9(model.mesh, model.disp, model.met, &invalid); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.err, HasSubstr("ZEL2D_zel2d9: you need to compile with the USE_VEKT"));
  EXPECT_EQ(ZEL2D_zel2dmov(model.mesh, model.met, model.disp), ZEL5_STATUS_FATAL_FAILURE);
  // The refused calls must not have touched their input: point 1 has not moved by 1, and hmax is
  // still -1.
  EXPECT_EQ(model.mesh->points[1].c[0], 0);
  EXPECT_EQ(model.mesh->params.hmax, -1);
}

TEST(Motion, AStepStopsJustShortOfInvertingATriangle) {
  const Model model(grid(2));
  // The middle point would reach the right side at 60 % of its way.
  model.setVectors(model.disp, [](Vec2 p) { return Vec2{p.x == 0.5 && p.y == 0.5 ? 0.5 / 0.6 : 0, 0}; });
  int16_t lastt = -1;
  const int16_t t = ZEL2D_bisectDisplacement(model.mesh, model.disp, &lastt, kWholeStep, ZEL2D_countInvalidTrias);
  // Steps are counted as parts of 32767, the largest int16_t: 0.6 * 32767 = 19660.2, so 19660 is
  // the last step before triangles turn flat.
  EXPECT_EQ(t, 19660);
  EXPECT_EQ(lastt, 0);

  ZEL2D_moveMeshFraction(model.mesh, model.disp, t, 7);
  EXPECT_EQ(defectOf(*model.mesh), "");
  // The stored displacement shrinks by the part already moved, so position plus remainder still
  // gives the original target.
  EXPECT_NEAR(model.mesh->points[5].c[0] + valuesAt(*model.disp, 5)[0], 0.5 + 0.5 / 0.6, 1e-12);
  // Triangles 4 and 7 lie between the middle point and the right side and lose nearly all their
  // area. Triangles 3 and 6 do not have the middle point as a vertex.
  for (const int k : {4, 7}) EXPECT_EQ(model.mesh->trias[k].mark, 7) << "flattened triangle " << k;
  for (const int k : {3, 6}) EXPECT_EQ(model.mesh->trias[k].mark, 0) << "untouched triangle " << k;
}

TEST(Motion, CarriesABodyThroughTheMeshInStepsWithRepairs) {
  // A square of the reference 3 travels four cells, and drags only the next ring of points along.
  const Vec2 centre{0.3, 0.5}, travel{0.2, 0.02};
  const auto beyondBody = [&](Vec2 p) { return std::max(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)) - 0.1; };
  const Model model(grid(20, [&](Vec2 p) { return beyondBody(p) < 0 ? 3 : 2; }));
  // The travel is full inside the body and falls to zero at 0.1 outside it. With cells of 0.05 the
  // next ring moves half as far and the ring after it stays, so the body would run over resting
  // points without repairs on the way.
  model.setVectors(model.disp, [&](Vec2 p) { return std::clamp(1 - beyondBody(p) / 0.1, 0.0, 1.0) * travel; });
  model.dropSpareCapacity();
  model.mesh->params.lag = 2;
  model.mesh->params.verbosity = 4;

  const Outcome outcome = runMotionOn(model);
  ASSERT_EQ(outcome.result, ZEL5_STATUS_OK);
  EXPECT_THAT(outcome.out, HasSubstr("Realized displacement: 0."));
  EXPECT_THAT(outcome.out, HasSubstr("Realized displacement: 1.000000"));
  // Each kind of repair must occur with a count above zero in one and the same report.
  EXPECT_THAT(outcome.out, testing::ContainsRegex(" [1-9][0-9]* edges splitted, [1-9][0-9]* vertices collapsed, "
                                                  "[1-9][0-9]* elements swapped, [1-9][0-9]* vertices moved"));

  EXPECT_EQ(defectOf(*model.mesh), "");
  EXPECT_NEAR(perimeterOf(*model.mesh), 4, 1e-9);
  EXPECT_NEAR(areaOf(*model.mesh, 3), 0.04, 1e-6);
  EXPECT_NEAR(norm(centroidOf(*model.mesh, 3) - (centre + travel)), 0, 1e-6);
  EXPECT_EQ(model.disp->values, nullptr);
}

TEST(Motion, ListsAllTrianglesInTheWayEvenMoreThanThereArePoints) {
  const Model model(grid(6));
  // Even the smallest step, 1/32767 of the way, moves a point by about -30 times its x. That
  // mirrors the whole grid, so no step is possible.
  model.setVectors(model.disp, [](Vec2 p) { return Vec2{-1e6 * p.x, 0}; });
  analyse(model);
  model.mesh->params.hmin = 0.123;
  int32_t* invalid = nullptr;
  // The result is the negated number of listed triangles. The grid has 2 * 36 = 72 triangles but
  // 49 points, so a list sized by the points would overflow.
  ASSERT_EQ(moveMesh(model.mesh, model.disp, model.met, &invalid), -72);
  const Scratch<int32_t> list(invalid);
  for (int j = 0; j < 72; ++j) EXPECT_EQ(list[j], j + 1);
  EXPECT_EQ(model.mesh->params.hmin, 0.123);
}

TEST(Motion, LeavesTheMeshWhereItIsWhenTheDisplacementIsOfNoUse) {
  const struct {
    Field field;
    int missingValues;
    const char* warning;
  } cases[] = {
      {[](Vec2 p) { return 1e300 * p; }, 0, "Unable to perform any movement (8 intersecting triangles)"},
      {[](Vec2 p) { return p; }, 1, "WRONG SOLUTION NUMBER"},
  };
  for (const auto& [field, missingValues, warning] : cases) {
    const Model model(grid(2));
    model.setVectors(model.disp, field);
    model.disp->np -= missingValues;
    model.mesh->params.lag = 0;
    const Outcome outcome = runMotionOn(model);
    // Neither case is a failure of the run: it warns, reports success and leaves the unit square
    // as it was.
    EXPECT_EQ(outcome.result, ZEL5_STATUS_OK);
    EXPECT_THAT(outcome.out, HasSubstr(warning));
    EXPECT_EQ(areaOf(*model.mesh), 1);
  }
}

TEST(Motion, SplitsGiveTheirPointsADisplacementAndAMetric) {
  // The field is linear in the coordinates, so interpolating between the ends of a split side
  // reproduces it at the new point up to rounding.
  const Field field = [](Vec2 p) { return Vec2{1 + p.y, 2 * p.x}; };
  for (const bool isTensor : {false, true}) {
    const Model model(grid(2));
    model.setVectors(model.disp, field);
    if (isTensor) {
      model.setTensors(model.met, [](Vec2) { return std::array{4.0, 1.0, 9.0}; });
    } else {
      model.setScalars(model.met, [](Vec2 p) { return 1 + p.x; });
    }
    analyse(model);
    model.dropSpareCapacity();
    for (const int k : usedTrias(*model.mesh)) model.mesh->trias[k].mark = 0;
    model.mesh->params.hmax = 0.2;

    int warn = 0;
    // No triangle carries the mark 1, so this pass finds nothing to split; the next one asks for
    // the mark 0 that was set above.
    EXPECT_EQ(ZEL2D_spllag(model.mesh, model.disp, model.met, 1, &warn), 0);
    EXPECT_GT(ZEL2D_spllag(model.mesh, model.disp, model.met, 0, &warn), 9);
    EXPECT_EQ(defectOf(*model.mesh), "");
    for (const int ip : usedPoints(*model.mesh)) {
      const Vec2 p = position(*model.mesh, ip);
      EXPECT_NEAR(norm(toVec2(valuesAt(*model.disp, ip)) - field(p)), 0, 1e-12);
      EXPECT_NEAR(valuesAt(*model.met, ip)[0], isTensor ? 4 : 1 + p.x, 1e-9);
    }
  }
}

TEST(Motion, CollapsesSpareAPointWhereTheDomainTouchesItself) {
  Shape shape = grid(4);
  // The points 26 and 27 form a triangle with point 3 below the square, of area 0.2 * 0.1 / 2 =
  // 0.01, which meets the grid in that point alone.
  shape.points.insert(shape.points.end(), {{0.4, -0.1}, {0.6, -0.1}});
  shape.trias.push_back({{3, 26, 27}});
  const Model model(shape);
  analyse(model);
  // Their bottom sides start at the ordinary point 2 and at point 3, from which the further triangle hangs.
  model.mesh->trias[3].mark = model.mesh->trias[5].mark = 0;
  // The bottom sides are 0.25 long, so this bound makes both of them too short. The single
  // collapse expected is that of point 2.
  model.mesh->params.hmin = 0.3;
  EXPECT_EQ(ZEL2D_coltetlag(model.mesh, model.met, 0), 1);
  EXPECT_EQ(defectOf(*model.mesh), "");
  EXPECT_NEAR(areaOf(*model.mesh), 1.01, 1e-12);
}

TEST(DisplacementFile, IsWrittenBesideItsInputOrFails) {
  const ScratchDirectory scratch;
  // The path has 408 characters and a dot in its directory, neither of which may spoil the name of
  // the output.
  const std::string deep = std::string(200, 'a') + ".solver/" + std::string(200, 'b');
  std::filesystem::create_directory(std::filesystem::path(deep).parent_path());
  // Opening /dev/full succeeds but writing to it fails, so the input "full" covers errors that
  // show up after the file is open.
  std::filesystem::create_symlink("/dev/full", "full.o.disp.sol");
  const struct {
    std::string input, stem;
  } cases[] = {{"run.sol", "run"}, {"plain", "plain"}, {deep + ".solb", deep}, {"absent/run.sol", ""}, {"full", ""}};

  const Model model(Shape{.points = {{0, 0}, {1, 2}}, .edges = {{1, 2}}});
  // The two points get (1, 0) and (1 - 0.25, -0.5) = (0.75, -0.5), the values expected in the
  // file.
  model.setVectors(model.disp, [](Vec2 p) { return -0.25 * p + Vec2{1, 0}; });
  for (const auto& [input, stem] : cases) {
    ASSERT_TRUE(ZEL2D_Set_inputSolName(model.mesh, model.disp, input.c_str()));
    ASSERT_EQ(ZEL2D_saveDisp(model.mesh, model.disp), !stem.empty()) << input;
    if (stem.empty()) continue;
    EXPECT_EQ(readFile(stem + ".o.disp.sol"),
              "MeshVersionFormatted 1\n\nDimension\n2\n\nSolAtVertices\n2\n 1 2\n"
              " 1.000000 0.000000\n 0.750000 -0.500000\n\nEnd");
  }

  model.setScalars(model.met, [](Vec2) { return 1.0; });
  ASSERT_TRUE(ZEL2D_Set_inputSolName(model.mesh, model.met, "sizes.sol"));
  EXPECT_FALSE(ZEL2D_saveDisp(model.mesh, model.met));
}

}  // namespace
}  // namespace zel::test
