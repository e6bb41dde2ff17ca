#include "2d/remesh/edge_analysis.h"

#include <gtest/gtest.h>

#include "2d/operators/check_kind.h"
#include "2d/operators/collapse.h"
#include "common/core/budget.h"
#include "support/analysed.h"
#include "support/console.h"
#include "support/validity.h"

namespace zel::test {
namespace {

Outcome analyse(const Analysed& model, int checkKind = kMetricCheck) {
  releaseTable(*model.mesh, model.mesh->adja);
  return outcomeOf([&] { return ZEL2D_anaelt(model.mesh, model.met, checkKind); });
}

// For a mesh of one piece without holes: no defect, no hanging node, and no point outside the triangles.
void expectSound(const ZEL5_Mesh& mesh) {
  EXPECT_EQ(defectOf(mesh), "");
  EXPECT_EQ(eulerCharacteristicOf(mesh), 1);
  std::set<int> vertices;
  for (const int k : usedTrias(mesh)) vertices.insert(mesh.trias[k].v, mesh.trias[k].v + 3);
  EXPECT_EQ(countOf(usedPoints(mesh)), std::ssize(vertices));
}

TEST(EdgeAnalysis, SplitsTheSidesThatItsStageFindsTooLong) {
  const struct {
    const char* name;
    int checkKind;
    double size, hmax;
    bool fem;
    int points;
  } cases[] = {
      {"nothing long in the metric", kMetricCheck, 0.71, 0.1, false, 4},
      {"diagonal long in the metric", kMetricCheck, 0.5, 0.1, false, 5},
      {"all long in the metric", kMetricCheck, 0.49, 9, false, 9},
      {"nothing over hmax", kGeometricCheck, 0.1, 1.5, false, 4},
      {"diagonal over hmax", kGeometricCheck, 0.1, 1.0, false, 5},
      {"diagonal bridges, metric stage", kMetricCheck, 9, 9, true, 5},
      {"diagonal bridges, geometric stage", kGeometricCheck, 9, 9, true, 5},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Analysed square(grid(1), row.size);
    square.mesh->params.hmax = row.hmax;
    square.mesh->params.femActive = row.fem;
    EXPECT_EQ(analyse(square, row.checkKind).result, row.points > 4 ? 2 : 0);
    EXPECT_EQ(square.mesh->np, row.points);
    expectSound(*square.mesh);
  }
}

TEST(EdgeAnalysis, ATriangleThatMayNotAskForSplitsFollowsItsNeighbour) {
  using Change = void (*)(ZEL5_MeshTriangle&);
  for (const Change exclude : {+[](ZEL5_MeshTriangle& tria) { tria.ref = -1; },
                               +[](ZEL5_MeshTriangle& tria) { tria.tag[0] |= KT_REQUIRED; }}) {
    const Analysed square(grid(1), 0.1);
    exclude(square.mesh->trias[1]);
    square.mesh->trias[1].splitMask = 7;  // left by an earlier pass
    EXPECT_EQ(analyse(square).result, 2);
    expectSound(*square.mesh);
    EXPECT_TRUE(hasSide(*square.mesh, 1, 2) && hasSide(*square.mesh, 2, 4));
  }
}

TEST(EdgeAnalysis, SplitsEverythingOrNothingUnderAnyBudget) {
  std::string complaints;
  for (size_t bytes = 0;; bytes += 200) {
    SCOPED_TRACE(bytes);
    const Analysed model(grid(2), 0.01);
    model.dropSpareCapacity();
    const auto [k, i] = model.side(5, 2);
    ASSERT_TRUE(tryCollapse(*model.mesh, nullptr, k, i, kGeometricCheck));  // leaves a gap for the first new point
    const int triangles = countOf(usedTrias(*model.mesh));
    releaseTable(*model.mesh, model.mesh->adja);
    model.limitBudget(bytes);

    const Outcome outcome = analyse(model);
    expectSound(*model.mesh);
    ASSERT_EQ(countOf(usedTrias(*model.mesh)), outcome.result > 0 ? 4 * triangles : triangles);
    if (outcome.result > 0) break;
    ASSERT_EQ(outcome.result, -1);
    complaints += outcome.out + outcome.err;
  }
  for (const char* lacking : {"hash table", "a new point", "a new element"})
    EXPECT_THAT(complaints, HasSubstr(lacking));
}

// With 143 points, the edges of a grid crowd into so few buckets that the hash must grow.
TEST(EdgeAnalysis, FailsWhenItsHashCannotTakeAnEdge) {
  Shape shape = grid(11);
  shape.points.pop_back();
  shape.trias.resize(shape.trias.size() - 2);
  const Analysed model(shape, 0.01);
  releaseTable(*model.mesh, model.mesh->adja);
  model.limitBudget((3 * 143 + 3) * sizeof(ZEL5_EdgeHashItem));

  const Outcome outcome = analyse(model);
  EXPECT_EQ(outcome.result, -1);
  EXPECT_THAT(outcome.err, HasSubstr("unable to create point on at least 1 edge"));
  EXPECT_EQ(model.mesh->np, 143);
  expectSound(*model.mesh);
}

// The curve of the base bulges by 0.25 into a triangle of height 0.1.
TEST(EdgeAnalysis, DrawsAPointBackFromItsCurveAsFarAsThePatternNeeds) {
  const Analysed model(Shape{.points = {{-1, 0}, {1, 0}, {0, 0.1}}, .trias = {{{1, 2, 3}}}}, 0.9, withoutCorners);
  store(std::sqrt(0.5) * Vec2{1, -1}, model.mesh->points[1].n);
  store(std::sqrt(0.5) * Vec2{-1, -1}, model.mesh->points[2].n);
  ASSERT_EQ(analyse(model).result, 1);
  EXPECT_NEAR(position(*model.mesh, 4).y, 0.25 * 6 / 16, 1e-12);
  expectSound(*model.mesh);
}

// Thin wedges whose spokes are curves that all bulge one way, but for the last. A sweep straightens one more spoke, and
// that folds the wedge before it.
TEST(EdgeAnalysis, StraightensWhatItsSweepsLeaveInvalid) {
  constexpr int kWedges = 40;
  Shape shape{.points = {{0, 0}, {1, 0}}};
  for (int w = 1; w <= kWedges; ++w) {
    shape.points.push_back({1, 1e-3 * w});
    shape.trias.push_back({{1, w + 1, w + 2}, w});
  }
  const Analysed model(shape, 0.1);
  for (int ip = 2; ip < model.mesh->np; ++ip) {
    model.mesh->points[ip].tag = KT_REFERENCE;
    store(std::sqrt(0.5) * Vec2{1, 1}, model.mesh->points[ip].n);
  }
  model.mesh->params.debug = 1;
  const Outcome outcome = analyse(model);
  EXPECT_EQ(outcome.result, kWedges);
  EXPECT_THAT(outcome.out, HasSubstr("19 corrected,  1 invalid"));
  expectSound(*model.mesh);
}

// Rounding puts the midpoints of the sliver's three sides on one line.
TEST(EdgeAnalysis, LeavesASliverWholeWhoseChildrenWouldBeFlat) {
  const Analysed model(
      Shape{.points = {{0, 1}, {1, 1}, {0.5, std::nextafter(1.0, 2.0)}, {0.5, 0}}, .trias = {{{1, 2, 3}}, {{1, 4, 2}}}},
      0.1);
  ASSERT_EQ(defectOf(*model.mesh), "");
  EXPECT_EQ(analyse(model).result, 1);
  expectSound(*model.mesh);
}

}  // namespace
}  // namespace zel::test
