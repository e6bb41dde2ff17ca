/*
 * Runs the level-set discretisation, chiefly on grids of the unit square, and judges the result by
 * geometry: areas per reference, lengths of marked edges, positions of points. A typical test
 * builds a Model, sets parameters and materials on its mesh, and hands a level function to
 * discretise, which samples it at the points and captures the status and the printed text.
 * expectWholeSquare then checks that the mesh still fills the square. Tests of failing runs use
 * the same checks to show that the mesh stays intact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "2d/levelset/cut.h"
#include "2d/levelset/discretisation.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using Level = std::function<double(Vec2)>;

// Expected where no materials are declared: kInner on triangles where the level is negative,
// kOuter where it is positive. kIsoref is expected on the edges of the curve between them.
constexpr int kInner = 3, kOuter = 2, kIsoref = 10;
constexpr double kRounding = 1e-12;

// Negative inside the circle, so the disc is the part that takes the inner reference.
Level disc(Vec2 centre, double radius) {
  return [=](Vec2 p) { return norm(p - centre) - radius; };
}

// The grid of the fixtures, with edges of the references 1 to 4 at its bottom, right, top and left.
Shape framedGrid(int n) {
  // Points are numbered from 1, row by row from the bottom, with n + 1 to a row. For n = 3 the
  // first bottom edge is 1-2, the first right one 4-8, the first top one 13-14 and the first left
  // one 1-5.
  Shape shape = grid(n);
  const int row = n + 1;
  for (int j = 1; j <= n; ++j) {
    shape.edges.push_back({j, j + 1, 1});
    shape.edges.push_back({j * row, (j + 1) * row, 2});
    shape.edges.push_back({n * row + j, n * row + j + 1, 3});
    shape.edges.push_back({(j - 1) * row + 1, j * row + 1, 4});
  }
  return shape;
}

// So that a run shows the cut alone.
void forbidRemeshing(const Model& model) {
  model.mesh->params.noinsert = model.mesh->params.noswap = model.mesh->params.nomove = 1;
}

// The number of materials is declared before the first one is set. rin goes to the negative part
// of a split reference and rex to the positive part. A failed ASSERT_TRUE leaves this helper only;
// the calling test goes on.
void declareMaterials(const Model& model, const std::vector<ZEL5_Material>& materials) {
  ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_lsreferences, materials.size()));
  for (const auto& [split, ref, rin, rex] : materials) {
    ASSERT_TRUE(ZEL2D_Set_multiMat(model.mesh, nullptr, ref, split, rin, rex));
  }
}

// The level is sampled on each call because a successful run leaves the solution without points,
// as the first test checks. A test that runs one model twice therefore needs the values written
// again.
Outcome discretise(const Model& model, const Level& level, ZEL5_Sol* met = nullptr) {
  model.setScalars(model.ls, level);
  return outcomeOf([&] { return ZEL2D_zel2dls(model.mesh, model.ls, met); });
}

// Area and perimeter complement each other: lost or overlapping triangles change the area, while a
// gap between triangles lengthens the boundary.
void expectWholeSquare(const ZEL5_Mesh& mesh) {
  EXPECT_EQ(defectOf(mesh), "");
  EXPECT_NEAR(areaOf(mesh), 1, kRounding);
  EXPECT_NEAR(perimeterOf(mesh), 4, kRounding);
}

// An edge that the table lists twice counts twice, which the expected length for open boundaries
// relies on.
double lengthOfEdges(const ZEL5_Mesh& mesh, int ref) {
  double length = 0;
  for (int ia = 1; ia <= mesh.na; ++ia) {
    const ZEL5_MeshEdge& edge = mesh.edges[ia];
    if (edge.ref == ref) length += norm(position(mesh, edge.b) - position(mesh, edge.a));
  }
  return length;
}

std::vector<Vec2> pointsOf(const ZEL5_Mesh& mesh, int ref) {
  std::vector<Vec2> points;
  for (int ip = 1; ip <= mesh.np; ++ip) {
    if (mesh.points[ip].ref == ref) points.push_back(position(mesh, ip));
  }
  return points;
}

TEST(LevelSet, BecomesACurveOfEdgesBetweenTwoReferences) {
  const struct {
    const char* name;
    Level level;
    double lsValue, innerArea, curveLength, slack;
  } cases[] = {
      {"oblique", [](Vec2 p) { return p.y - 0.2 - 0.5 * p.x; }, 0, 0.45, std::sqrt(1.25), kRounding},
      {"shifted", [](Vec2 p) { return p.x; }, 0.33, 0.33, 1, kRounding},
      {"along sides", [](Vec2 p) { return p.x - 0.5; }, 0, 0.5, 1, kRounding},
      {"a hair beside sides", [](Vec2 p) { return p.x - 0.5 + 9e-7; }, 0, 0.5, 1, kRounding},
      {"steep", [](Vec2 p) { return p.x < 0.49 ? -1e9 : 1e-6; }, 0, 0.5, 1, 1e-5},
      {"saddle", [](Vec2 p) { return (p.x - 0.5) * (p.y - 0.5); }, 0, 0.5, 1.9, 0.1},
      {"no crossing", [](Vec2) { return -1.0; }, 0, 1, 0, kRounding},
  };
  // The oblique line has 0.2 + 0.5 / 2 = 0.45 of the square below it. In the steep case the
  // interpolated zero lies only about 1e-15 of a side before x = 0.5. The two lines of the saddle
  // would measure 2 together, but the curve may not cross itself at the centre and is shortened
  // there, hence the wide slack.
  for (const auto& [name, level, lsValue, innerArea, curveLength, slack] : cases) {
    SCOPED_TRACE(name);
    const Model model(grid(8, [](Vec2) { return 7; }));
    forbidRemeshing(model);
    model.mesh->params.lsValue = lsValue;
    ASSERT_EQ(discretise(model, level).result, ZEL5_STATUS_OK);
    expectWholeSquare(*model.mesh);
    EXPECT_NEAR(areaOf(*model.mesh, kInner), innerArea, slack);
    EXPECT_NEAR(areaOf(*model.mesh, kOuter), 1 - innerArea, slack);
    EXPECT_NEAR(lengthOfEdges(*model.mesh, kIsoref), curveLength, slack);
    EXPECT_EQ(model.ls->np, 0);
  }
}

// The area on which the linear interpolant of the level on the triangles is negative.
double negativeAreaOf(const Shape& shape, const Level& level) {
  double area = 0;
  for (const Shape::Tria& tria : shape.trias) {
    std::vector<Vec2> corners;  // of the negative part
    for (int i = 0; i < 3; ++i) {
      // A Shape stores its points from 0 while its triangles number them from 1, hence the - 1.
      const Vec2 p = shape.points[tria.v[i] - 1], q = shape.points[tria.v[(i + 1) % 3] - 1];
      const double a = level(p), b = level(q);
      if (a <= 0) corners.push_back(p);
      // The zero of the interpolant between p and q: a = -1 and b = 3 give p + 1/4 (q - p). The
      // test is strict because a corner with the value 0 is already taken by the line above and
      // must not be added twice.
      if (a * b < 0) corners.push_back(p + a / (a - b) * (q - p));
    }
    // A triangle with the values 0, 0, 0 has collected its three corners by now and would count in
    // full, although the level is nowhere negative on it.
    if (std::ranges::none_of(tria.v, [&](int ip) { return level(shape.points[ip - 1]) < 0; })) continue;
    // The shoelace formula. The corners were collected in the order of the triangle's own, so a
    // counterclockwise triangle adds a positive area.
    for (size_t i = 0; i < corners.size(); ++i) area += cross(corners[i], corners[(i + 1) % corners.size()]) / 2;
  }
  return area;
}

// Off the sides of the unit square, or exactly on one.
double distanceOffTheSides(const ZEL5_Mesh& mesh) {
  double nearest = 1;
  for (int ip = 1; ip <= mesh.np; ++ip) {
    const Vec2 p = position(mesh, ip);
    for (const double distance : {p.x, p.y, 1 - p.x, 1 - p.y}) {
      // A point exactly on a side is skipped for that side, but one a rounding error inside it
      // counts and gives a tiny result, which the caller's bound of 1e-3 then catches.
      if (distance != 0) nearest = std::min(nearest, distance);
    }
  }
  return nearest;
}

// Exactly 0 at the multiples of 1/4.
double waves(double x) {
  // In floating point the sine at x = 1/4 comes out near 1e-16 rather than 0. The threshold turns
  // such residues into a true 0, so that the points on these lines lie exactly on the level.
  const double wave = std::sin(4 * std::numbers::pi * x);
  return std::fabs(wave) < 1e-12 ? 0 : wave;
}

TEST(LevelSet, CutsWhereTheZeroMeetsTheBoundary) {
  // Negative inside an upright square whose sides measure 2 * half.
  const auto box = [](Vec2 centre, double half) {
    return [=](Vec2 p) { return std::max(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)) - half; };
  };
  // Inside the square, a zero at a corner of a triangle on which the level vanishes still leaves the level, and that
  // moves the curve by a ten-thousandth of a side.
  constexpr double kExact = 1e-9, kBesideFlats = 1e-4;
  const struct {
    const char* name;
    int cells;
    bool twoReferences, adapts;
    double slack;
    Level level;
  } cases[] = {
      {"disc touching a side where two references meet", 6, true, true, kExact, disc({0.5, 1.0 / 6}, 1.0 / 6)},
      {"the same, cut only", 6, true, false, kExact, disc({0.5, 1.0 / 6}, 1.0 / 6)},
      {"disc touching two sides", 4, false, false, kExact, disc({0.25, 0.25}, 0.25)},
      {"box in a corner", 4, false, true, kBesideFlats, box({0.25, 0.75}, 0.25)},
      {"box in a corner, cut only", 4, true, false, kBesideFlats, box({0.25, 0.75}, 0.25)},
      {"box along a side", 8, true, false, kBesideFlats, box({0.5, 0.875}, 0.25)},
      {"zero along a side that turns inside", 8, false, false, kExact, [](Vec2 p) { return (p.x - 1) * (p.y - 0.5); }},
      {"the same with the adaptation", 8, true, true, kExact, [](Vec2 p) { return (p.x - 1) * (p.y - 0.5); }},
      {"zeros on grid lines and sides", 8, false, false, kBesideFlats, [](Vec2 p) { return waves(p.x) * waves(p.y); }},
      {"zeros where two references meet, beside triangles on a side on which the level vanishes", 4, true, false,
       kBesideFlats,
       [](Vec2 p) {
         // Row by row from the bottom.
         constexpr double kValues[5][5] = {
             {-1, 0, 0, 0, 0}, {1, -1, 0, 0, 1}, {0, 1, 0, -1, -1}, {0, 0, 0, 1, -1}, {1, 1, -1, 0, 0}};
         return kValues[std::lround(4 * p.y)][std::lround(4 * p.x)];
       }},
  };
  for (const auto& [name, cells, twoReferences, adapts, slack, level] : cases) {
    SCOPED_TRACE(name);
    const Shape shape = grid(cells, [split = twoReferences](Vec2 p) { return split && p.x > 0.5 ? 2 : 1; });
    const Model model(shape);
    // hsiz asks for edges of about 0.05, so these cases remesh around the curve as well; the
    // others stop at the cut.
    if (adapts) {
      ASSERT_TRUE(ZEL2D_Set_dparameter(model.mesh, nullptr, ZEL2D_DPARAM_hsiz, 0.05));
    } else {
      forbidRemeshing(model);
    }
    const Outcome outcome = discretise(model, level);
    EXPECT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
    expectWholeSquare(*model.mesh);
    // The expected area comes from the input triangles and not from the ideal disc or box, because
    // the cut follows the linear interpolant of the point values: a disc of radius 1/6 on cells of
    // 1/6 is a polygon here.
    EXPECT_NEAR(areaOf(*model.mesh, kInner), negativeAreaOf(shape, level), slack);
    EXPECT_GT(distanceOffTheSides(*model.mesh), 1e-3);
  }
}

TEST(LevelSet, JudgesAZeroOnTheBoundaryAgainWhenAPointBesideItLeavesTheLevel) {
  // Point (1/3, 0) first has one branch of the level through it; then (2/3, 1/3) leaves the level and makes three.
  constexpr double kValues[4][4] = {{0.5, 0, -0.3, -1}, {0.5, -1, 0, 1}, {-0.3, 0.5, 1, 0.5}, {0.5, -1, 1, 1}};
  const Model model(grid(3));
  forbidRemeshing(model);
  // lround turns coordinates such as 2/3, which have no exact double, back into table indices. Row
  // 0 is the bottom, so (2/3, 1/3) reads row 1, column 2, which is 0.
  const Outcome outcome =
      discretise(model, [&](Vec2 p) { return kValues[std::lround(3 * p.y)][std::lround(3 * p.x)]; });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
  expectWholeSquare(*model.mesh);
}

TEST(LevelSet, KeepsTheReferenceOfAWallAlongWhichTheLevelVanishes) {
  // The level reaches the bottom between (1/3, 0) and (2/3, 0), both zero, and leaves by the right side.
  constexpr double kValues[4][4] = {{-1, 0, 0, -1}, {-1, -1, 1, 1}, {-1, -1, 1, 1}, {-1, -1, 1, 1}};
  for (const bool adapts : {false, true}) {
    SCOPED_TRACE(adapts ? "with the adaptation" : "cut only");
    const Model model(framedGrid(3));
    if (adapts) {
      ASSERT_TRUE(ZEL2D_Set_dparameter(model.mesh, nullptr, ZEL2D_DPARAM_hsiz, 0.05));
    } else {
      forbidRemeshing(model);
    }
    const Outcome outcome =
        discretise(model, [&](Vec2 p) { return kValues[std::lround(3 * p.y)][std::lround(3 * p.x)]; });
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
    expectWholeSquare(*model.mesh);
    // The middle third of the bottom lies on the level with both ends. If it took the reference of
    // the cut, the length of reference 1 would fall to 2/3.
    for (const int ref : {1, 2, 3, 4}) EXPECT_NEAR(lengthOfEdges(*model.mesh, ref), 1, kRounding) << ref;
  }
}

// The cut's reference is the cut's alone: a run takes it off the walls that have it, and says so.
TEST(LevelSet, SaysHowManyWallsLoseTheReferenceOfTheCut) {
  for (const int isoref : {kIsoref, 1}) {
    SCOPED_TRACE(isoref);
    const Model model(framedGrid(6));
    // With isoref = 1 the cut shares its reference with the bottom wall, which has 6 edges in this
    // grid, the number in the expected message. The circle stays 0.2 away from the walls, so the
    // cut itself does not touch them.
    ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_isoref, isoref) &&
                ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_optim, 1));
    const Outcome outcome = discretise(model, disc({0.5, 0.5}, 0.3));
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
    if (isoref == kIsoref) {
      EXPECT_THAT(outcome.err, Not(HasSubstr("isoref")));
      EXPECT_NEAR(lengthOfEdges(*model.mesh, 1), 1, kRounding);
    } else {
      EXPECT_THAT(outcome.err, HasSubstr("\n  ## Warning: ZEL2D_resetRefs_ls: isoref = 1 is the reference of the cut "
                                         "alone: 6 boundary edges lose it.\n"));
    }
  }
}

bool isOnTheSides(Vec2 p) { return std::min({p.x, p.y, 1 - p.x, 1 - p.y}) < kRounding; }

// One open curve of isoref edges, which ends on the sides of the unit square and nowhere branches.
void expectOneCurveAcross(const ZEL5_Mesh& mesh) {
  std::vector<Vec2> ends;
  // A point with one such edge is an end of the curve, a point with two lies within it, and more
  // mean a branch. Asking for exactly two ends rules out a curve that falls into several open
  // pieces.
  for (const auto& [ip, edges] : edgesMeetingAt(mesh, kIsoref)) {
    EXPECT_LE(edges, 2) << "a branch at " << testing::PrintToString(position(mesh, ip));
    if (edges == 1) ends.push_back(position(mesh, ip));
  }
  ASSERT_EQ(ends.size(), 2u);
  for (const Vec2 end : ends) EXPECT_TRUE(isOnTheSides(end)) << testing::PrintToString(end);
}

TEST(LevelSet, GivesOneCurveWhereTheZeroMeetsAWallOnWhichTheLevelVanishes) {
  // Beside the wall the level vanishes on whole triangles, whose sides the curve might all take.
  const struct {
    const char* name;
    Level level;
  } cases[] = {
      {"upright line on the bottom", [](Vec2 p) { return (p.x - 0.5) * p.y; }},
      {"upright line on the top", [](Vec2 p) { return (p.x - 0.75) * (1 - p.y); }},
      {"level line on the left", [](Vec2 p) { return (p.y - 0.25) * p.x; }},
      {"level line on the right", [](Vec2 p) { return (p.y - 0.5) * (1 - p.x); }},
      {"oblique line on the bottom", [](Vec2 p) { return (2 * p.x - p.y - 0.5) * p.y; }},
      {"diagonal from a corner of the bottom", [](Vec2 p) { return (p.x + p.y - 1) * p.y; }},
  };
  // For (x - 0.5) y the points (0.375, 0), (0.5, 0) and (0.5, 0.125) all have the value 0, so the
  // values alone do not tell by which side the curve should reach the wall. The cases demand a
  // single way in, whatever the references, the adaptation and the mode.
  for (const auto& [name, level] : cases) {
    for (const bool twoReferences : {false, true}) {
      for (const bool adapts : {false, true}) {
        std::vector<double> lengths;  // with iso = 1 and 2
        for (const int iso : {1, 2}) {
          SCOPED_TRACE(testing::Message() << name << (twoReferences ? ", two references" : "")
                                          << (adapts ? ", adapted" : "") << ", iso " << iso);
          const Model model(grid(8, [&](Vec2 p) { return twoReferences && p.x > 0.5 ? 2 : 1; }));
          if (!adapts) forbidRemeshing(model);
          ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_iso, iso));
          const Outcome outcome = discretise(model, level);
          ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
          expectWholeSquare(*model.mesh);
          expectOneCurveAcross(*model.mesh);
          lengths.push_back(lengthOfEdges(*model.mesh, kIsoref));
        }
        // Both modes cut alike, and mark the same curve.
        if (!adapts) {
          // Both entries exist at this point: a failed ASSERT above leaves the whole test, and a
          // failure inside the helpers does not skip the push.
          EXPECT_NEAR(lengths[0], lengths[1], kRounding) << name;
        }
      }
    }
  }
}

// Three upright bands of the references 1, 4 and 7.
Shape bands() {
  // A band is two columns of cells wide. The cast drops the fraction: x = 0.5 gives 3 * 0.5 = 1.5
  // and so the reference 1 + 3 * 1 = 4.
  return grid(6, [](Vec2 p) { return 1 + 3 * static_cast<int>(3 * p.x); });
}

TEST(LevelSet, SplitsOnlyTheMaterialsThatAskForIt) {
  const struct {
    std::vector<ZEL5_Material> materials;
    std::vector<std::pair<int, double>> heights;  // of the references in each band
    double curveLength;
  } cases[] = {
      {{{ZEL5_MMAT_Split, 1, 21, 22}, {ZEL5_MMAT_NpSplit, 4, 0, 0}, {ZEL5_MMAT_Split, 7, 71, 72}},
       {{21, 0.3}, {22, 0.7}, {4, 1.0}, {71, 0.3}, {72, 0.7}},
       2.0 / 3},
      // The level crosses the mesh, but nothing is to be cut.
      {{{ZEL5_MMAT_NpSplit, 1, 0, 0}, {ZEL5_MMAT_NpSplit, 4, 0, 0}, {ZEL5_MMAT_NpSplit, 7, 0, 0}},
       {{1, 1.0}, {4, 1.0}, {7, 1.0}},
       0},
  };
  for (const auto& [materials, heights, curveLength] : cases) {
    const Model model(bands());
    declareMaterials(model, materials);
    const Outcome outcome = discretise(model, [](Vec2 p) { return p.y - 0.3; });
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK) << outcome.err;
    expectWholeSquare(*model.mesh);
    // A band is 1/3 wide, so a height of 0.3 is an area of 0.1. In the first case the curve runs
    // through the two outer bands, 2/3 in all, and leaves out band 4, whose material is not split.
    for (const auto& [ref, height] : heights) EXPECT_NEAR(areaOf(*model.mesh, ref), height / 3, 1e-9) << ref;
    EXPECT_NEAR(lengthOfEdges(*model.mesh, kIsoref), curveLength, 1e-9);
  }
}

TEST(LevelSet, FailsSavablyWhenTheMaterialsDoNotFit) {
  const Model model(bands());
  // The middle band has the reference 4, for which no material is declared. The run has to report
  // this and still leave a valid mesh of the whole square.
  declareMaterials(model, {{ZEL5_MMAT_Split, 1, 21, 22}, {ZEL5_MMAT_Split, 7, 71, 72}});
  const Outcome outcome = discretise(model, [](Vec2 p) { return p.y - 0.3; });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_SAVABLE_FAILURE);
  EXPECT_THAT(outcome.err, HasSubstr("Problem in resetting references"));
  expectWholeSquare(*model.mesh);
}

TEST(LevelSet, ASecondDiscretisationReplacesTheFirst) {
  const Model model(grid(20, [](Vec2 p) { return p.y < 0.1 ? 4 : 1; }));
  declareMaterials(model, {{ZEL5_MMAT_Split, 1, 21, 22}, {ZEL5_MMAT_NpSplit, 4, 0, 0}});
  ASSERT_TRUE(ZEL2D_Set_dparameter(model.mesh, nullptr, ZEL2D_DPARAM_hsiz, 0.04));
  model.mesh->params.hausd = 0.001;
  // Both passes use the same model, so the second starts from triangles of the references 21 and
  // 22 and from the first curve. The area of 21 must then be that of the new disc, about 0.283,
  // and not that of both discs together.
  for (const auto& [centre, radius] : {std::pair{Vec2{0.3, 0.5}, 0.2}, {{0.6, 0.6}, 0.3}}) {
    const Outcome outcome = discretise(model, disc(centre, radius));
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK);
    EXPECT_EQ(outcome.err, "");
    expectWholeSquare(*model.mesh);
    EXPECT_NEAR(areaOf(*model.mesh, 21), std::numbers::pi * radius * radius, 0.003);
    EXPECT_NEAR(areaOf(*model.mesh, 4), 0.1, 1e-9);
    EXPECT_NEAR(lengthOfEdges(*model.mesh, kIsoref), 2 * std::numbers::pi * radius, 0.02);
    for (int ip = 1; ip <= model.mesh->np; ++ip) {
      const Vec2 p = position(*model.mesh, ip);
      // Tagged points away from the walls and from the line y = 0.1 have to lie on the present
      // circle. The point (0.1, 0.5) of the first circle is about 0.51 from the second centre
      // instead of 0.3, so a tag left there fails the check.
      const double toFixedCurves = std::min({p.x, p.y, 1 - p.x, 1 - p.y, std::fabs(p.y - 0.1)});
      if (model.mesh->points[ip].tag == 0 || toFixedCurves < 1e-9) continue;
      ASSERT_NEAR(norm(p - centre), radius, 0.005) << "a trace of the earlier curve";
    }
  }
}

TEST(LevelSet, InBoundaryModeCutsOnlyTheReferenceEdges) {
  const Model model(framedGrid(4));
  forbidRemeshing(model);
  model.mesh->params.isosurf = 1;
  model.mesh->params.rmc = 0.01;  // which boundary mode does without
  declareMaterials(model, {{ZEL5_MMAT_Split, 1, 21, 22},
                           {ZEL5_MMAT_Split, 2, 31, 32},
                           {ZEL5_MMAT_NpSplit, 3, 0, 0},
                           {ZEL5_MMAT_Split, 4, 41, 42}});
  // x - at is negative on the left wall, which becomes 41, and positive on the right one, which
  // becomes 32. The top has a zero too, but its material is not split, so the bottom alone gains a
  // point. The second pass meets the bottom as 21 and 22 and must move their border from 0.3 to
  // 0.6.
  for (const double at : {0.3, 0.6}) {
    // Read anew on each pass, because the point inserted at 0.3 stays in the mesh when the zero
    // moves to 0.6.
    const int points = model.mesh->np;
    const Outcome outcome = discretise(model, [&](Vec2 p) { return p.x - at; });
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK);
    EXPECT_THAT(outcome.out,
                HasSubstr("\n  ## Warning: rmc option not implemented for boundary isosurface extraction.\n"));
    expectWholeSquare(*model.mesh);
    EXPECT_EQ(model.mesh->np, points + 1);
    EXPECT_NEAR(areaOf(*model.mesh, 0), 1, kRounding);
    for (const auto& [ref, length] : {std::pair{21, at}, {22, 1 - at}, {32, 1.0}, {3, 1.0}, {41, 1.0}}) {
      EXPECT_NEAR(lengthOfEdges(*model.mesh, ref), length, kRounding) << ref;
    }
    // A single point may have the reference after the second pass too, so the one at 0.3 must have
    // lost it.
    const std::vector<Vec2> zeros = pointsOf(*model.mesh, kIsoref);
    ASSERT_EQ(zeros.size(), 1u);
    EXPECT_NEAR(norm(zeros[0] - Vec2{at, 0}), 0, kRounding);
  }
}

TEST(LevelSet, RefusesHybridMeshesBeforeChangingAValue) {
  const Model model(
      Shape{.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0.5}}, .trias = {{{2, 5, 3}}}, .quads = {{{1, 2, 3, 4}}}});
  model.setScalars(model.ls, [](Vec2 p) { return p.x; });
  // A value other than 0 makes a premature change visible: shifting the level by it would turn p.x
  // into p.x - 0.5, and the exact comparison with the coordinates below would fail.
  model.mesh->params.lsValue = 0.5;
  const Outcome outcome = outcomeOf([&] { return ZEL2D_discretizeLevelSet(model.mesh, model.ls, model.met); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.err, "\n  ## Error: Isosurface extraction not available with hybrid meshes. Exit program.\n");
  for (int ip = 1; ip <= model.mesh->np; ++ip) EXPECT_EQ(model.ls->values[ip], model.mesh->points[ip].c[0]);
}

TEST(LevelSet, LosesSmallComponentsAndThoseWithoutABase) {
  // A block on the bottom edge with a small hole, a floating block, and a speck.
  const auto block = [](Vec2 p, Vec2 centre, double half) {
    return std::max(std::fabs(p.x - centre.x), std::fabs(p.y - centre.y)) - half;
  };
  // The maximum with the negated block cuts the hole out of the standing one; the minimum joins
  // the separate parts.
  const Level level = [&](Vec2 p) {
    const double standing = std::max(block(p, {0.3, 0.1}, 0.21), -block(p, {0.3, 0.15}, 0.035));
    return std::min({standing, block(p, {0.7, 0.7}, 0.16), block(p, {0.15, 0.8}, 0.035)});
  };
  // The standing block spans 0.09 to 0.51 in x and is clipped at the bottom, which leaves a height
  // of 0.1 + 0.21 = 0.31. Hole and speck have the same size, 0.07 by 0.07, so keeping both or
  // losing both gives the same inner area. The printed counts are what tells the first two cases
  // apart.
  constexpr double kStanding = 0.42 * 0.31, kFloating = 0.32 * 0.32;
  const struct {
    double rmc;
    int base;
    const char* counts;
    double innerArea;
    int declared = 1;  // base references; the slots beyond the one stored must not stand for a reference 0
  } cases[] = {
      {0.001, 0, "0 positive parasitic bubbles and 0 negative", kStanding + kFloating},
      {0.01, 0, "1 positive parasitic bubbles and 1 negative", kStanding + kFloating},
      {0.01, 1, "1 positive parasitic bubbles and 2 negative", kStanding},
      {0.01, 1, "1 positive parasitic bubbles and 2 negative", kStanding, 3},
      {0.01, 3, "1 positive parasitic bubbles and 3 negative", 0},
  };
  for (const auto& [rmc, base, counts, innerArea, declared] : cases) {
    SCOPED_TRACE(counts);
    const Model model(framedGrid(40));
    forbidRemeshing(model);
    model.mesh->params.verbosity = 1;
    model.mesh->params.rmc = rmc;
    // 0 means that no base reference is set. Base 1 is the bottom wall, which the standing block
    // touches and the floating one does not, so the latter goes despite its size. Nothing reaches
    // the top, reference 3, and the last case ends without any inner area.
    if (base != 0) {
      ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_lsbasereferences, declared));
      ASSERT_TRUE(ZEL2D_Set_lsBaseReference(model.mesh, nullptr, base));
    }
    const Outcome outcome = discretise(model, level);
    ASSERT_EQ(outcome.result, ZEL5_STATUS_OK);
    EXPECT_THAT(outcome.out, HasSubstr(counts));
    EXPECT_NEAR(areaOf(*model.mesh, kInner), innerArea, 0.002);
  }
}

TEST(LevelSet, WithIsoTwoMarksTheCurveAndKeepsTheReferences) {
  constexpr double kLevel = 0.33;
  const struct {
    const char* name;
    Shape shape;
    std::vector<ZEL5_Material> materials;
    bool opnbdy;
    double curveLength;
  } cases[] = {
      // Inside one reference, each of its two triangles lists an edge.
      {"materials, open boundaries",
       bands(),
       {{ZEL5_MMAT_Split, 1, 21, 22}, {ZEL5_MMAT_Split, 4, 41, 42}, {ZEL5_MMAT_Split, 7, 71, 72}},
       true,
       2},
      {"no materials", grid(10, [](Vec2 p) { return p.x < 0.5 ? 7 : 8; }), {}, false, 1},
  };
  for (const auto& [name, shape, materials, opnbdy, curveLength] : cases) {
    for (const bool remeshes : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (remeshes ? ", adapted" : ""));
      const Model model(shape);
      if (!remeshes) forbidRemeshing(model);
      if (!materials.empty()) declareMaterials(model, materials);
      ASSERT_TRUE(ZEL2D_Set_iparameter(model.mesh, nullptr, ZEL2D_IPARAM_iso, 2));
      model.mesh->params.opnbdy = opnbdy;
      model.mesh->params.debug = 1;  // which checks the tags after the cut and the analysis
      std::set<int> refs;
      for (const auto& tria : shape.trias) refs.insert(tria.ref);
      ASSERT_EQ(discretise(model, [](Vec2 p) { return p.y - kLevel; }).result, ZEL5_STATUS_OK);
      expectWholeSquare(*model.mesh);
      // The triangles must keep the references they came with, in equal shares: 1/3 for each band,
      // 1/2 for 7 and 8. Area moved to a material's 21 or 22 would be missing here.
      for (const int ref : refs) EXPECT_NEAR(areaOf(*model.mesh, ref), 1.0 / refs.size(), 1e-9) << ref;
      EXPECT_NEAR(lengthOfEdges(*model.mesh, kIsoref), curveLength, 1e-9);
      for (int ia = 1; ia <= model.mesh->na; ++ia) {
        const ZEL5_MeshEdge& edge = model.mesh->edges[ia];
        if (edge.ref != kIsoref) continue;
        // The total length would not show an edge marked in the wrong place, so both ends are
        // checked against the line itself.
        EXPECT_NEAR(position(*model.mesh, edge.a).y, kLevel, 1e-9);
        EXPECT_NEAR(position(*model.mesh, edge.b).y, kLevel, 1e-9);
      }
    }
  }
}

TEST(LevelSet, CarriesAGivenMetricThroughTablesThatGrow) {
  for (const bool isTensor : {false, true}) {
    const Model model(grid(10));
    const auto size = [](Vec2 p) { return 0.04 + 0.02 * p.x; };
    if (isTensor) {
      // The components are xx, xy and yy, and a size s is stored as 1 / s^2: 0.04 at x = 0 becomes
      // 625, and 100 is a constant size of 0.1 in the y direction.
      model.setTensors(model.met, [&](Vec2 p) { return std::array{std::pow(size(p), -2), 0.0, 100.0}; });
    } else {
      model.setScalars(model.met, size);
    }
    model.setScalars(model.ls, [](Vec2 p) { return p.y - 0.23 - 0.5 * p.x; });
    // The capacity is dropped once the metric and the level are in place, so the points of the cut
    // have to enlarge the tables during the run. The run is started directly because discretise
    // would set the level again.
    model.dropSpareCapacity();
    ASSERT_EQ(ZEL2D_zel2dls(model.mesh, model.ls, model.met), ZEL5_STATUS_OK);
    expectWholeSquare(*model.mesh);
    EXPECT_NEAR(areaOf(*model.mesh, kInner), 0.48, 1e-9);
    ASSERT_EQ(model.met->np, model.mesh->np);
    for (int ip = 1; ip <= model.mesh->np; ++ip) {
      // The first component at point ip. For a tensor, 1 / sqrt turns it back into the size along
      // x, so one comparison serves both kinds of metric.
      const double value = model.met->values[model.met->size * ip];
      ASSERT_NEAR(isTensor ? 1 / std::sqrt(value) : value, size(position(*model.mesh, ip)), 0.003);
    }
  }
}

TEST(LevelSet, StaysConformingOnValuesFullOfZeros) {
  constexpr double kValues[] = {0, 0, 1e-7, -1e-7, 1e-6, -2e-6, 1, -1, 0.1, -30};
  // The standard fixes the output of mt19937 for a given seed, and the plain remainder below keeps
  // the choice of values repeatable, which the library's distributions would not guarantee across
  // implementations.
  std::mt19937 random(1);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    Model model;
    model.mesh->params.memLimitMB = 2;  // for small tables
    model.fill(framedGrid(2 + round % 3));
    // Boundary mode comes in every fourth round and a positive rmc in every fifth, so rounds 0,
    // 20, 40 and so on combine the two.
    model.mesh->params.isosurf = round % 4 == 0;
    model.mesh->params.rmc = round % 5 == 0 ? 0.05 : -1;
    const Outcome outcome = discretise(model, [&](Vec2) { return kValues[random() % std::size(kValues)]; });
    // A savable failure is accepted, but the mesh has to be valid and whole then as well.
    ASSERT_NE(outcome.result, ZEL5_STATUS_FATAL_FAILURE);
    expectWholeSquare(*model.mesh);
  }
}

TEST(LevelSet, RefusesACutThatRoundingWouldFlatten) {
  // The level passes a millionth of a side from two vertices: too close for coordinates this large.
  const Vec2 far{1e12, 1e12};
  const Model model(Shape{.points = {far, far + Vec2{1, 0}, far + Vec2{0, 1}}, .trias = {{{1, 2, 3}}}});
  forbidRemeshing(model);
  // Doubles near 1e12 are about 1.2e-4 apart, so a point a millionth of a side from a corner
  // rounds onto that corner. The value 1e-6 puts the zero of the upright side that close to its
  // top, and 1e7 puts the zero of the other cut side about 1e-7 from the right angle.
  const Outcome outcome = discretise(model, [&](Vec2 p) { return p.x > far.x ? 1e7 : p.y > far.y ? 1e-6 : -1.0; });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_SAVABLE_FAILURE);
  EXPECT_THAT(outcome.err, HasSubstr("would make a flat or inverted one"));
  EXPECT_EQ(defectOf(*model.mesh), "");
  EXPECT_EQ(model.mesh->np, 3);
}

// These stripes cross more sides than the cut foresees, so that recording a point can fail too.
TEST(Cut, IsAllOrNothingUnderAnyBudget) {
  std::string complaints;
  int result = 0;
  // The budget rises in small steps until the cut succeeds, so that different allocations get
  // their turn to fail. Each pass builds a new model, which keeps tables enlarged by one attempt
  // from helping the next.
  for (size_t budget = 0; result == 0; budget += 100) {
    SCOPED_TRACE(budget);
    Model model;
    model.mesh->params.memLimitMB = 1;  // for small tables
    model.fill(grid(5));
    model.setScalars(model.ls, [](Vec2 p) { return std::cos(5 * std::numbers::pi * p.x); });
    model.dropSpareCapacity();
    model.limitBudget(budget);
    complaints += capture([&] { result = ZEL2D_cuttri(model.mesh, model.ls, model.met); }).err;
    expectWholeSquare(*model.mesh);
    // The cosine is 1 and -1 in turn on the columns of the grid, so the zero crosses 5 * 6 level
    // sides and 25 diagonals: 55 new points beside the 36. Each of the 50 triangles has two
    // crossed sides and becomes three. A failed cut must leave both counts as they were.
    ASSERT_EQ(model.mesh->np, result != 0 ? 36 + 55 : 36);
    ASSERT_EQ(model.mesh->nt, result != 0 ? 3 * 50 : 50);
  }
  // The messages of the failed passes are searched together: each of these tables must have run
  // out of memory at some budget, or a stage of the cut went untested.
  for (const char* table : {"hash table", "ZEL5_edge", "larger point table", "larger tria table"}) {
    EXPECT_THAT(complaints, HasSubstr(table));
  }
}

}  // namespace
}  // namespace zel::test
