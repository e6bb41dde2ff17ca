/*
 * Checks the removal of a point by collapsing one of its sides onto the other end. The helper
 * collapse finds the side, asks isCollapsible and goes on to tryCollapse if that agrees, so a
 * refusal may come from either. Fans of triangles around point 1 cover successful collapses, a
 * grid with an interface covers the rules on tags, lengths and folding, and a flat hole covers a
 * change of topology. Refused or not, a collapse in the fans and the grid must leave a valid mesh
 * with unchanged areas.
 */
#include "2d/operators/collapse.h"

#include <gtest/gtest.h>

#include "2d/operators/check_kind.h"
#include "support/analysed.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// Collapses point a onto point b, as a pass would.
bool collapse(const Analysed& model, int a, int b, int checkKind = kMetricCheck) {
  // The side runs from a to b, and its direction decides which of the two points disappears.
  const auto [k, i] = model.side(a, b);
  EXPECT_NE(k, 0);
  return isCollapsible(*model.mesh, k, i) && tryCollapse(*model.mesh, model.met, k, i, checkKind);
}

// Half a fan: point 1 lies at the origin, on the straight boundary between the points 2 at (1, 0) and n + 2.
Shape halfFan(int n) {
  // Keeping the centre and the first n + 1 points of the rim leaves n triangles over half the
  // circle. For n = 2 these are 1, 2, 3 and 1, 3, 4.
  Shape shape = fan(2 * n);
  shape.points.resize(n + 2);
  shape.trias.resize(n);
  return shape;
}

// The outer sides get the reference, and the spokes of point 1, which are no curves, another.
Shape labelled(Shape shape, int outerRef, int spokeRef) {
  // The last triangle of a full fan leads back to point 2. In an open fan the first and last
  // spokes are part of the boundary and get the outer reference; the loop reaches the first one,
  // and the last is added after it.
  const bool isClosed = shape.trias.back().v[2] == 2;
  for (const auto& [v, ref] : shape.trias) {
    shape.edges.push_back({v[1], v[2], outerRef});
    shape.edges.push_back({1, v[1], isClosed || v[1] != 2 ? spokeRef : outerRef});
  }
  if (!isClosed) shape.edges.push_back({1, shape.trias.back().v[2], outerRef});
  return shape;
}

TEST(Collapse, RemovesThePointAndKeepsTheBoundaryWithItsReference) {
  for (const Shape& shape : {fan(3), fan(4), fan(7), halfFan(2), halfFan(3), halfFan(5)}) {
    for (const auto& [outerRef, spokeRef] : {std::pair{4, 0}, std::pair{-4, 0}, std::pair{4, 9}}) {
      SCOPED_TRACE(testing::Message() << shape.trias.size() << " triangles, references " << outerRef << spokeRef);
      // A point of the boundary may only leave a triangle whose other sides are inner ones.
      Shape padded = labelled(shape, outerRef, spokeRef);
      // An open fan gets a further triangle on its side from 2 to 3, which turns that side into an
      // inner one. The tip is the sum of both points, so the fan of two gets it at (1, 1).
      if (shape.trias.back().v[2] != 2) {
        padded.points.push_back(shape.points[1] + shape.points[2]);
        const int tip = padded.points.size();
        padded.trias.push_back({{2, tip, 3}});
        padded.edges.insert(padded.edges.end(), {{2, tip, outerRef}, {tip, 3, outerRef}});
      }
      // The size of 10 is far above the lengths in the fan, so no collapse is refused for a side
      // that is too long.
      const Analysed model(padded, 10.0);
      const ZEL5_Mesh& mesh = *model.mesh;
      const double area = areaOf(mesh);

      ASSERT_TRUE(collapse(model, 1, 2));
      EXPECT_FALSE(isUsed(mesh.points[1]));
      EXPECT_EQ(defectOf(mesh), "");
      EXPECT_NEAR(areaOf(mesh), area, 1e-14);
      for (const int k : usedTrias(mesh)) {
        for (int i = 0; i < 3; ++i) {
          EXPECT_EQ(isOnCurve(mesh.trias[k].tag[i]), !hasNeighbour(mesh, k, i));
          EXPECT_TRUE(hasNeighbour(mesh, k, i) || mesh.trias[k].edg[i] == outerRef);
        }
      }
    }
  }
}

// The points of grid(4) are numbered by rows of five; the interface runs up through 3, 8, 13, 18 and 23.
TEST(Collapse, ObeysTheTagsTheBoundsAndTheFiniteElementRule) {
  using Change = void (*)(ZEL5_Mesh&);
  const Change asIs = [](ZEL5_Mesh&) {};
  // Collapsing 12 onto 17 creates a side from 17 to 6 of length sqrt(0.25 * 0.25 + 0.5 * 0.5) =
  // 0.559, which lies between the hmax values 0.55 and 0.56. The new curve sides, 11 to 21 and 18
  // to 8, are 0.5 long: 1.56 times the size 0.32, which passes, and 1.61 times the size 0.31,
  // which does not.
  const struct {
    const char* name;
    int from, onto;
    bool isDone;
    Change change;
    int checkKind = kMetricCheck;
    double size = 1.0;
  } cases[] = {
      {"inner point", 12, 17, true, asIs},
      {"required point", 12, 17, false, [](ZEL5_Mesh& mesh) { mesh.points[12].tag |= KT_REQUIRED; }},
      {"corner", 1, 2, false, asIs},
      {"along the boundary", 16, 11, true, asIs},
      {"along the boundary, beside the interface", 2, 3, false, asIs},
      {"off the boundary", 2, 7, false, asIs},
      {"along the interface", 13, 18, true, asIs},
      {"off the interface", 13, 14, false, asIs},
      {"end of the interface", 3, 4, false, asIs},
      {"onto the boundary", 12, 11, true, asIs},
      {"bridging the boundary", 12, 11, false, [](ZEL5_Mesh& mesh) { mesh.params.femActive = 1; }},
      {"folding", 12, 17, false,
       [](ZEL5_Mesh& mesh) {
         // Triangle 7, 13, 12 would become 7, 13, 17. With these places its orientation is 0.05 *
         // 0.5 - 0.25 * 0.15 = -0.0125, so it would be turned over.
         mesh.points[13].c[0] = 0.3;
         mesh.points[17].c[0] = 0.4;
       }},
      {"new sides within the metric", 12, 17, true, asIs, kMetricCheck, 0.35},
      {"new side too long in the metric", 12, 17, false, asIs, kMetricCheck, 0.34},
      {"new sides within hmax", 12, 17, true, [](ZEL5_Mesh& mesh) { mesh.params.hmax = 0.56; }, kGeometricCheck},
      {"new side over hmax", 12, 17, false, [](ZEL5_Mesh& mesh) { mesh.params.hmax = 0.55; }, kGeometricCheck},
      {"new boundary side within the metric", 16, 11, true, asIs, kMetricCheck, 0.32},
      {"new boundary side too long", 16, 11, false, asIs, kMetricCheck, 0.31},
      {"new interface side within the metric", 13, 18, true, asIs, kMetricCheck, 0.32},
      {"new interface side too long", 13, 18, false, asIs, kMetricCheck, 0.31},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Analysed model(grid(4, [](Vec2 at) { return at.x < 0.5 ? 1 : 2; }), row.size);
    // The change comes before the area is measured, because the folding case moves a point of the
    // interface.
    row.change(*model.mesh);
    const double area = areaOf(*model.mesh, 1);
    EXPECT_EQ(collapse(model, row.from, row.onto, row.checkKind), row.isDone);
    EXPECT_EQ(defectOf(*model.mesh), "");
    EXPECT_NEAR(areaOf(*model.mesh, 1), area, 1e-14);
  }
}

TEST(Collapse, BoundsTheNewBoundarySideOfABallOfTwo) {
  Shape shape = halfFan(2);
  shape.points.push_back({1, 1});
  shape.trias.push_back({{2, 5, 3}});
  // The new boundary side from 2 to 4 has length 2, which is 1.59 times the size 1.26 and 1.61
  // times the size 1.24.
  EXPECT_TRUE(collapse(Analysed(shape, 1.26), 1, 2));
  EXPECT_FALSE(collapse(Analysed(shape, 1.24), 1, 2));
}

// The hole 1, 2, 3 is so flat that point 1 is no corner. The cases differ in what lies below it.
TEST(Collapse, NeverClosesAHoleOfThreeSides) {
  const struct {
    const char* name;
    std::vector<Shape::Tria> below;
  } cases[] = {{"plain", {{{2, 3, 6}}, {{3, 5, 6}}, {{2, 6, 7}}}},
               {"interfaces end at the hole", {{{2, 3, 6}, 1}, {{3, 5, 6}}, {{2, 6, 7}}}},
               {"the domain touches itself at one end", {{{2, 3, 6}}, {{3, 5, 6}}}},
               {"at both ends", {{{2, 3, 6}}}}};
  for (const auto& [name, below] : cases) {
    Shape shape{.points = {{0, 0.1}, {1, 0}, {-1, 0}, {3, 2}, {-3, 2}, {0, -2}, {3, 0}},
                .trias = {{{1, 2, 4}}, {{1, 4, 5}}, {{1, 5, 3}}, {{2, 7, 4}}}};
    shape.trias.insert(shape.trias.end(), below.begin(), below.end());
    const Analysed model(shape, 10.0);
    // The first check lets the side pass, so the refusal has to come from tryCollapse. With point
    // 1 on point 2, the hole's side from 1 to 3 would fall onto its side between 2 and 3.
    ASSERT_TRUE(isCollapsible(*model.mesh, 1, 2)) << name;
    EXPECT_FALSE(collapse(model, 1, 2)) << name;
  }
}

}  // namespace
}  // namespace zel::test
