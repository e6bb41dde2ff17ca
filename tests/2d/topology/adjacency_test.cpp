/*
 * Checks how sides find their neighbours and how listed edges become tags and references on
 * triangle sides, or are built from them. The adjacency holds codes 3 * k + i for side i of
 * triangle k, which lies opposite vertex i, and 0 where there is no neighbour. ZEL2D_assignEdge
 * consumes the edge list, so afterwards the triangles alone carry that information.
 */
#include "2d/topology/adjacency.h"

#include "2d/store/free_lists.h"
#include "2d/topology/edge_transfer.h"
#include "common/core/side_tags.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

TEST(Adjacency, MatchesTheSidesOfAMeshWithHoles) {
  const Model model(grid(9));
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  EXPECT_EQ(defectOf(*model.mesh), "");
  for (const int k : {1, 40, 41, 100}) ZEL2D_releaseTria(model.mesh, k);
  ASSERT_TRUE(rebuildAdjacency(*model.mesh));
  EXPECT_EQ(defectOf(*model.mesh), "");
}

TEST(Adjacency, PairsTheHighestTwoOfThreeSides) {
  // All three triangles have points 1 and 2 on side 0. A side can name one neighbour, so triangles
  // 2 and 3 face each other and triangle 1 gets 0.
  const Model model({.points = circle(5), .trias = {{{3, 1, 2}}, {{4, 2, 1}}, {{5, 2, 1}}}});
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  EXPECT_THAT((std::array{facing(*model.mesh, 1, 0), facing(*model.mesh, 2, 0), facing(*model.mesh, 3, 0)}),
              ElementsAre(0, codeOf(3, 0), codeOf(2, 0)));
}

TEST(Adjacency, GluesQuadrilateralsAndKeepsNoHalfBuiltTable) {
  Shape shape = grid(2);
  shape.trias.resize(4);
  shape.quads = {{{4, 5, 8, 7}}, {{5, 6, 9, 8}}};
  const Model model(shape);
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));

  model.limitBudget(60);
  EXPECT_EQ(outcomeOf([&] { return ZEL2D_hashQuad(model.mesh); }).result, 0);
  EXPECT_EQ(model.mesh->adjq, nullptr);

  model.limitBudget(1000);
  ASSERT_TRUE(ZEL2D_hashQuad(model.mesh));
  // Four entries per quadrilateral, for the sides (v0, v1), (v0, v3), (v1, v2) and (v2, v3).
  // Triangle sides are stored negated, quadrilateral sides as 4 * k + i: points 5 and 8 make side
  // 2 of the first and side 1 of the second, hence 4 * 2 + 1 and 4 * 1 + 2.
  EXPECT_THAT(std::vector(model.mesh->adjq + 1, model.mesh->adjq + 9),
              ElementsAre(-codeOf(2, 0), 0, 4 * 2 + 1, 0, -codeOf(4, 0), 4 * 1 + 2, 0, 0));
}

TEST(EdgeTransfer, TheFirstEdgeGivesItsReferenceAndLoneRequiredSidesAreForgotten) {
  Shape shape = grid(1);
  shape.edges = {{2, 1, 7}, {1, 2, 8}, {2, 3, 9}};
  const Model model(shape);
  ZEL5_MeshTriangle* trias = model.mesh->trias;
  // No listed edge backs these two tags, so they are dropped, while triangle 2, required on all
  // three sides, stays required.
  trias[1].tag[0] = trias[1].tag[1] = KT_REQUIRED;
  std::ranges::fill(trias[2].tag, KT_REQUIRED);

  ASSERT_TRUE(ZEL2D_assignEdge(model.mesh));
  EXPECT_THAT(trias[1].edg, ElementsAre(0, 0, 7));
  EXPECT_THAT(trias[1].tag, ElementsAre(0, 0, KT_REFERENCE | KT_BDY));
  EXPECT_TRUE(isRequired(trias[2]));
  EXPECT_EQ(model.mesh->edges, nullptr);

  // The edge list is gone by now, so this call must leave the tag as it is.
  trias[1].tag[0] = KT_REQUIRED;
  ASSERT_TRUE(ZEL2D_assignEdge(model.mesh));
  EXPECT_EQ(trias[1].tag[0], KT_REQUIRED);
}

// The upper right cell of the grid is a quadrilateral.
TEST(EdgeTransfer, WarnsOfTheEdgesThatAreNoSide) {
  const struct {
    const char* name;
    std::vector<Shape::Edge> edges;
    const char* warning;
  } cases[] = {
      {"sides of triangles and of the quadrilateral, one twice", {{1, 2, 7}, {2, 1, 8}, {6, 9, 3}}, ""},
      {"a diagonal that the mesh does not have",
       {{1, 2, 7}, {2, 4, 9}},
       "\n  ## Warning: ZEL2D_assignEdge: 1 edges are no side of the mesh and are dropped; the first joins 2 and 4, of "
       "reference 9.\n"},
      {"two of them",
       {{1, 2, 7}, {5, 3, 4}, {1, 9, 5}, {6, 9, 3}},
       "\n  ## Warning: ZEL2D_assignEdge: 2 edges are no side of the mesh and are dropped; the first joins 5 and 3, of "
       "reference 4.\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Shape shape = grid(2);
    shape.trias.resize(6);
    shape.quads = {{{5, 6, 9, 8}}};
    shape.edges = row.edges;
    const Model model(shape);
    const Outcome outcome = outcomeOf([&] { return ZEL2D_assignEdge(model.mesh); });
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.err, row.warning);
    EXPECT_EQ(model.mesh->trias[1].edg[2], 7);
    EXPECT_EQ(model.mesh->edges, nullptr);
  }
}

TEST(EdgeTransfer, BuiltBoundaryEdgesSurviveTheCountOfInnerEdges) {
  Shape shape = grid(2, [](Vec2 at) { return at.x < 0.5; });
  shape.edges = {{1, 2}};
  const Model model(shape);
  // Of the 16 sides, 8 are outer, 2 lie on the interface x = 0.5 and 6 are neither. The count must
  // find those 6 without disturbing the 10 edges read afterwards.
  ASSERT_TRUE(ZEL2D_buildBdryEdges(model.mesh));
  ASSERT_EQ(model.mesh->na, 10);
  int inner;
  ASSERT_TRUE(ZEL2D_Get_numberOfNonBdyEdges(model.mesh, &inner));
  EXPECT_EQ(inner, 6);
  for (int ia = 1; ia <= 10; ++ia) {
    const ZEL5_MeshEdge& edge = model.mesh->edges[ia];
    const Vec2 middle = midpoint(position(*model.mesh, edge.a), position(*model.mesh, edge.b));
    // An inner horizontal side, centred for instance at (0.25, 0.5), would fail both conditions.
    EXPECT_TRUE(std::fmod(middle.x, 0.5) == 0 || std::fmod(middle.y, 1) == 0) << ia;
    EXPECT_TRUE(isOnBoundary(model.mesh->points[edge.b]));
  }
}

}  // namespace
}  // namespace zel::test
