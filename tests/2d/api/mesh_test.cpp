/*
 * Exercises the setters and getters of mesh entities, mainly on kMixed with its six points, two
 * triangles, three edges and two quadrilaterals. Setters must refuse bad indices without a trace,
 * turn clockwise triangles round, and drop adjacency tables that no longer fit. Getters that
 * return one entity a call keep their position in the mesh, go round after the last entity and
 * start again when the mesh is refilled.
 */
#include <cmath>

#include "2d/store/free_lists.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "refusals.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

// Points 1, 2 and 5 lie on a line.
const Shape kMixed{.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}},
                   .trias = {{{1, 2, 3}, 7}, {{1, 3, 4}, 8}},
                   .edges = {{1, 2, 1}, {3, 4, 2}, {4, 1, 3}},
                   .quads = {{{2, 5, 6, 3}, 4}, {{1, 2, 3, 4}, 5}}};

TEST(MeshSetters, RefuseWhatLiesOutsideTheTablesAndChangeNothing) {
  Model model(kMixed);
  ZEL5_Mesh* m = model.mesh;
  // With both ends at 0, edge 3 passes the index check of ZEL2D_Set_parbdyEdge but is refused for
  // its vertex 0.
  m->edges[3] = {};
  // The 7 comes in the last entity however the array is cut: (1, 2, 7) as triangle 2, (2, 7, 1, 2)
  // as quadrilateral 2, (2, 7) as edge 3. The vertices before it exist, so a setter that stored
  // while checking would alter the snapshot.
  const int strayLast[] = {4, 3, 2, 1, 2, 7, 1, 2};
  // No coordinate or reference of kMixed is 9, so a value written ahead of a refusal shows up in
  // the byte comparison. Index 7 exceeds the six points given, npmax + 1 the capacity, and each
  // has its own message.
  expectRefusals(
      model,
      {
          {[&] { return ZEL2D_Set_meshSize(m, 3, -1, 0, 0); }, "negative number"},
          {[&] { return ZEL2D_Set_vertex(m, 9, 9, 9, 0); }, "ZEL2D_Set_vertex: attempt to set vertex at position 0"},
          {[&] { return ZEL2D_Set_vertex3(m, 9, 9, 9, 9, 7); },
           "position 7. Overflow of the given number of vertices: 6\n"},
          {[&] { return ZEL2D_Set_vertex(m, 9, 9, 9, m->npmax + 1); }, "max number of points: 50000\n"},
          {[&] { return ZEL2D_Set_triangle(m, 1, 2, 4, 9, -1); }, "triangle at position -1"},
          {[&] { return ZEL2D_Set_triangle(m, 1, 2, 4, 9, 3); }, "Overflow of the given number of triangle: 2\n"},
          {[&] { return ZEL2D_Set_triangle(m, 1, 2, 7, 9, 1); }, "vertex 7 does not exist"},
          {[&] { return ZEL2D_Set_triangle(m, 1, 2, 5, 9, 1); },
           "1 has null area.\n Check that you don't have a sliver"},
          {[&] { return ZEL2D_Set_quadrilateral(m, 1, 2, 3, 4, 9, 3); }, "quads: 2\n\n  ## Check the mesh size, its"},
          {[&] { return ZEL2D_Set_quadrilateral(m, 1, 2, 3, 0, 9, 1); }, "vertex 0 does not exist"},
          {[&] { return ZEL2D_Set_edge(m, 1, 2, 9, 4); }, "Overflow of the given number of edge: 3\n"},
          {[&] { return ZEL2D_Set_edge(m, -5, 2, 9, 1); }, "vertex -5 does not exist"},
          {[&] { return ZEL2D_Set_triangles(m, strayLast, nullptr); }, "ZEL2D_Set_triangles: vertex 7"},
          {[&] { return ZEL2D_Set_quadrilaterals(m, strayLast, nullptr); }, "ZEL2D_Set_quadrilaterals: vertex 7"},
          {[&] { return ZEL2D_Set_edges(m, strayLast, nullptr); }, "ZEL2D_Set_edges: vertex 7"},
          {[&] { return ZEL2D_Set_corner(m, 0); }, "ZEL2D_Set_corner"},
          {[&] { return ZEL2D_Set_requiredVertex(m, 7); }, "ZEL2D_Set_requiredVertex"},
          {[&] { return ZEL2D_Set_requiredTriangle(m, 3); }, "ZEL2D_Set_requiredTriangle"},
          {[&] { return ZEL2D_Unset_requiredEdge(m, 4); }, "ZEL2D_Unset_requiredEdge"},
          {[&] { return ZEL2D_Set_parbdyEdge(m, 4); }, "ZEL2D_Set_parbdyEdge: attempt"},
          {[&] { return ZEL2D_Set_parbdyEdge(m, 3); }, "ZEL2D_Set_parbdyEdge: vertex 0"},
          {[&] { return ZEL2D_GetByIdx_vertex(m, nullptr, nullptr, nullptr, nullptr, nullptr, 7); },
           "goes from 1 to 6\n"},
          {[&] { return ZEL2D_Get_triangleQuality(m, nullptr, 0) != 0; }, "unable to access to triangle 0.\n"},
      });

  // The counts outlive the tables.
  ASSERT_TRUE(ZEL2D_Free_structures(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &m, ZEL5_ARG_finish));
  // Index 1 is still within the count of six, so the refusal has to come from the missing table.
  expectRefusals(model, {{[&] { return ZEL2D_Set_vertex(m, 9, 9, 9, 1); }, "you must set the number of points with"}});
}

TEST(MeshSetters, BringVerticesIntoUseAndTurnTrianglesCounterClockwise) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  const double coordinates[] = {0, 0, 1, 0, 1, 1, 0, 1, 5, 5, 6, 6};
  ASSERT_TRUE(ZEL2D_Set_meshSize(m, 6, 2, 0, 1));
  EXPECT_EQ(outcomeOf([&] { return ZEL2D_Set_triangle(m, 1, 3, 2, 0, 1); }).result, 1) << "no coordinates yet";

  ASSERT_TRUE(ZEL2D_Set_vertices(m, coordinates, nullptr));
  // Triangle 1 was set before the coordinates and does not keep its points in use, so it has to be
  // set again below.
  EXPECT_EQ(countOf(usedPoints(*m)), 0);
  m->params.debug = 1;
  // The corners 1, 3, 2 run clockwise, with a doubled area of 1 * 0 - 1 * 1 = -1, so two are
  // swapped to give 1, 2, 3. The corners 1, 3, 4 give +1 and stay, hence the count of 1 in the
  // warning.
  const Printed printed = capture([&] { ZEL2D_Set_triangle(m, 1, 3, 2, 0, 1), ZEL2D_Set_triangle(m, 1, 3, 4, 0, 2); });
  EXPECT_EQ(printed.err, "\n  ## Warning: ZEL2D_Set_triangle: 1 triangles reoriented\n");
  EXPECT_THAT(m->trias[1].v, ElementsAre(1, 2, 3));
  EXPECT_THAT(m->trias[2].v, ElementsAre(1, 3, 4));
  EXPECT_EQ(m->nReoriented, 0);
  ASSERT_TRUE(ZEL2D_Set_edge(m, 3, 5, 0, 1));
  EXPECT_EQ(m->edges[1].tag, KT_REFERENCE | KT_BDY);
  // Four points come from the triangles and the fifth from the edge; point 6 stays out.
  EXPECT_EQ(countOf(usedPoints(*m)), 5);

  m->params.debug = 0;
  ASSERT_TRUE(ZEL2D_Set_meshSize(m, 6, 0, 0, 0) && ZEL2D_Set_vertices(m, coordinates, nullptr));
  EXPECT_EQ(countOf(usedPoints(*m)), 6) << "a boundary uses all its points";
}

TEST(MeshSetters, MarksComeAndGoAlone) {
  Model model(kMixed);
  ZEL5_Mesh* m = model.mesh;
  ASSERT_TRUE(ZEL2D_Set_parbdyEdge(m, 1));
  EXPECT_TRUE(m->edges[1].tag & m->points[1].tag & m->points[2].tag & KT_PARBDY);
  // Taken with the KT_PARBDY marks on, so an unset call that cleared more than its own mark would
  // be noticed.
  const std::string unmarked = snapshot(model);
  for (const auto& [set, unset] : {std::pair{&ZEL2D_Set_corner, &ZEL2D_Unset_corner},
                                   {ZEL2D_Set_requiredVertex, ZEL2D_Unset_requiredVertex},
                                   {ZEL2D_Set_requiredTriangle, ZEL2D_Unset_requiredTriangle},
                                   {ZEL2D_Set_requiredEdge, ZEL2D_Unset_requiredEdge}}) {
    EXPECT_TRUE(set(m, 1) && snapshot(model) != unmarked);
    EXPECT_TRUE(unset(m, 1) && snapshot(model) == unmarked);
  }
  m->points[6].tag = KT_REMOVED;
  // Clears the whole tag, KT_REMOVED included.
  ZEL2D_Reset_vertexTags(m);
  EXPECT_EQ(m->points[1].tag | m->points[6].tag, 0);
}

TEST(MeshSetters, LeaveNoAdjacencyOfOtherTrianglesBehind) {
  Model model(kMixed);
  ZEL5_Mesh* m = model.mesh;
  const size_t used = m->memoryUsed;
  // The contents do not matter: only the presence of these tables and their share of the memory
  // use are tested.
  const auto fakeAdjacency = [&] { return allocateTable(*m, m->adja, 99, "") && allocateTable(*m, m->adjq, 99, ""); };

  ASSERT_TRUE(fakeAdjacency() && ZEL2D_Set_triangle(m, 1, 2, 3, 42, 1));
  EXPECT_TRUE(m->adja) << "only the reference changed";
  // Vertex 4 replaces 3 here, so stored neighbours would no longer hold and the table has to go.
  ASSERT_TRUE(ZEL2D_Set_triangle(m, 1, 2, 4, 42, 1));
  EXPECT_FALSE(m->adja);

  ASSERT_TRUE(fakeAdjacency());
  model.fill(kMixed);
  EXPECT_TRUE(!m->adja && !m->adjq);
  EXPECT_EQ(m->memoryUsed, used);

  ASSERT_TRUE(fakeAdjacency());
  ZEL2D_Free_triangles(m);
  ZEL2D_Free_edges(m);
  EXPECT_TRUE(!m->adja && !m->trias && !m->edges && m->nt == 0 && m->na == 0 && m->ntFree == 0);
}

// The references that so many calls of an iterating getter give; -1 for a failure.
template <class Getter>
std::vector<int> refsFrom(int calls, Getter get) {
  std::vector<int> refs(calls, -1);
  for (int& ref : refs) get(&ref);
  return refs;
}

TEST(MeshGetters, GoRoundAndRestartWithEveryMesh) {
  Model model(kMixed);
  ZEL5_Mesh* m = model.mesh;
  int v[4] = {};
  const auto nextTria = [&](int* ref) { return ZEL2D_Get_triangle(m, v, v + 1, v + 2, ref, nullptr); };
  const auto nextQuad = [&](int* ref) { return ZEL2D_Get_quadrilateral(m, v, v + 1, v + 2, v + 3, ref, nullptr); };
  EXPECT_THAT(refsFrom(3, nextTria), ElementsAre(7, 8, 7));
  EXPECT_THAT(refsFrom(3, nextQuad), ElementsAre(4, 5, 4));
  EXPECT_THAT(v, ElementsAre(2, 5, 6, 3));
  EXPECT_THAT(outcomeOf([&] { return ZEL2D_Chk_meshData(m, model.met); }).err,
              HasSubstr("valid mesh.\n Missing datas"));

  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(ZEL2D_Set_vertex3(m, 3, 4, 5, 0, 2) && ZEL2D_Get_vertex(m, &x, &y, nullptr, nullptr, nullptr));
  // Both vertex getters share one position: the first call took vertex 1, so this one reads vertex
  // 2, set just above.
  ASSERT_TRUE(ZEL2D_Get_vertex3(m, &x, &y, &z, nullptr, nullptr, nullptr));
  EXPECT_THAT((std::array{x, y, z}), ElementsAre(3, 4, 5));

  // Three calls on two quadrilaterals left the walk after the first, so without a restart the
  // references would be 5, 4.
  model.fill(kMixed);
  EXPECT_THAT(refsFrom(2, nextQuad), ElementsAre(4, 5));

  model.fill({.points = kMixed.points});
  EXPECT_THAT(capture([&] { refsFrom(2, nextQuad); }).err, HasSubstr("can not exceed the number of quadra: 0\n"));
  model.fill(kMixed);
  EXPECT_THAT(refsFrom(2, nextQuad), ElementsAre(4, 5));
}

TEST(MeshGetters, PassOverEdgesThatAreNotInUse) {
  Model model(kMixed);
  ZEL5_Mesh* m = model.mesh;
  ZEL2D_releaseEdge(m, 1);
  ZEL2D_releaseEdge(m, 2);
  int na = 0, ends[6] = {};
  ASSERT_TRUE(ZEL2D_Get_meshSize(m, nullptr, nullptr, nullptr, &na) &&
              ZEL2D_Get_edges(m, ends, nullptr, nullptr, nullptr));
  EXPECT_EQ(na, 1);
  // The array form writes a zero pair for each released edge, so the buffer needs room for all
  // three although na is 1.
  EXPECT_THAT(ends, ElementsAre(0, 0, 0, 0, 4, 1));
  const auto nextEdge = [&](int* ref) { return ZEL2D_Get_edge(m, ends, ends + 1, ref, nullptr, nullptr); };
  EXPECT_THAT(refsFrom(2, nextEdge), ElementsAre(3, 3));
  // Now no edge is in use, and the getter writes 0 over the -1 from refsFrom.
  m->edges[3] = {};
  EXPECT_THAT(refsFrom(1, nextEdge), ElementsAre(0));
}

TEST(MeshGetters, MeasureQualityInTensorsOnly) {
  // Equilateral once x is halved.
  Model model({.points = {{0, 0}, {2, 0}, {1, std::sqrt(0.75)}}, .trias = {{{1, 2, 3}}}});
  model.setTensors(model.met, [](Vec2) { return std::array{0.25, 0.0, 1.0}; });
  model.setVectors(model.disp, [](Vec2) { return Vec2{1, 2}; });
  EXPECT_NEAR(ZEL2D_Get_triangleQuality(model.mesh, model.met, 1), 1.0, 1e-14);
  // None of these counts as a metric, so lengths are plain: four times the root of 3 times the
  // area 0.866, over the squared sides 4 + 1.75 + 1.75, is 6 / 7.5 = 0.8.
  for (const ZEL5_Sol* sol : {model.disp, model.ls, static_cast<ZEL5_Sol*>(nullptr)}) {
    EXPECT_NEAR(ZEL2D_Get_triangleQuality(model.mesh, sol, 1), 0.8, 1e-14);
  }
}

}  // namespace
}  // namespace zel::test
