/*
 * Checks the queries for neighbouring vertices, triangles and edges on small meshes, against brute
 * force or results worked out by hand. Neighbours of vertices and triangles can be read straight
 * from a filled model, whereas the triangles of an edge and the inner edges need ZEL2D_pack first.
 * The queries return 0 when they refuse.
 */
#include <set>

#include "2d/topology/packing.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

using Neighbours = std::array<int, ZEL2D_MAX_ADJACENT>;

TEST(AdjacencyQueries, FindTheNeighboursOfEveryVertexOfADisconnectedMesh) {
  Shape shape = grid(5, [](Vec2 at) { return at.x > 0.2 && at.x < 0.6; });
  std::erase_if(shape.trias, [](const Shape::Tria& tria) { return tria.ref == 1; });
  const Model model(shape);
  for (int ip = 1; ip <= model.mesh->np; ++ip) {
    Neighbours list;
    const int count = ZEL2D_Get_adjaVertices(model.mesh, ip, list.data());
    // A multiset keeps repeats, so a neighbour listed twice fails the comparison.
    std::multiset<int> expected;
    for (int other = 1; other <= model.mesh->np; ++other) {
      if (hasSide(*model.mesh, ip, other)) expected.insert(other);
    }
    EXPECT_EQ(std::multiset(list.begin(), list.begin() + count), expected) << ip;
  }
}

TEST(AdjacencyQueries, ListNeighboursFromTheStartWhileTheyFit) {
  const auto around = [](int n, int trias, int start) {
    Shape shape = fan(n);
    shape.trias.resize(trias);
    const Model model(shape);
    std::vector<int> list(ZEL2D_MAX_ADJACENT);
    // Cutting the list to the returned count turns a refusal, which returns 0, into an empty list.
    list.resize(outcomeOf([&] { return ZEL2D_Get_adjaVerticesFast(model.mesh, 1, start, list.data()); }).result);
    return list;
  };
  // A closed ring has as many neighbours as triangles, an open one has one more. From triangle 3
  // the ring of four gives 4, 5, 2, 3; the open three stop at 5 and go back for 3 and 2. So 1024
  // closed triangles fit, but only 1023 open ones do.
  EXPECT_THAT(around(4, 4, 3), ElementsAre(4, 5, 2, 3));
  EXPECT_THAT(around(6, 3, 3), ElementsAre(4, 5, 3, 2));
  EXPECT_EQ(around(1024, 1024, 9).size(), 1024);
  EXPECT_EQ(around(1025, 1025, 9).size(), 0);
  EXPECT_EQ(around(2000, 1023, 9).size(), 1024);
  EXPECT_EQ(around(2000, 1024, 9).size(), 0);
}

TEST(AdjacencyQueries, RefuseIndicesOutOfRange) {
  const Model model(grid(1));
  ASSERT_TRUE(ZEL2D_pack(model.mesh, nullptr, nullptr));
  Neighbours list;
  // grid(1) has four vertices, so 5 is the first index past them.
  for (const int index : {INT32_MIN, -1, 0, 5, INT32_MAX}) {
    EXPECT_EQ(ZEL2D_Get_adjaTriangles(model.mesh, index, list.data()), 0);
    EXPECT_EQ(ZEL2D_Get_adjaVertices(model.mesh, index, list.data()), 0);
    EXPECT_EQ(ZEL2D_Get_adjaVerticesFast(model.mesh, index, 1, list.data()), 0);
    EXPECT_EQ(ZEL2D_Get_adjaVerticesFast(model.mesh, 1, index, list.data()), 0);
    EXPECT_EQ(ZEL2D_Get_trisFromEdge(model.mesh, index, &list[0], &list[2]), 0);
  }
}

TEST(AdjacencyQueries, GiveTheTrianglesOfAnEdgeAfterARun) {
  const Model model({.points = circle(4), .trias = {{{2, 3, 1}, 2}, {{1, 3, 4}, 1}}, .edges = {{1, 3}}});
  int across[3], tris[2], sides[2];
  ASSERT_TRUE(ZEL2D_Get_adjaTriangles(model.mesh, 2, across));
  // Side i faces corner i: in triangle 2, side 2 joins 1 and 3, which triangle 1 shares, and 0
  // marks a side without a neighbour.
  EXPECT_THAT(across, ElementsAre(0, 0, 1));
  EXPECT_THAT(capture([&] { ZEL2D_Get_trisFromEdge(model.mesh, 1, tris, sides); }).err, HasSubstr("main fonction"));

  capture([&] { ZEL2D_pack(model.mesh, nullptr, nullptr); });
  ASSERT_TRUE(ZEL2D_Get_trisFromEdge(model.mesh, 1, tris, sides));
  EXPECT_THAT((std::array{tris[0], sides[0], tris[1], sides[1]}), ElementsAre(1, 0, 2, 2));
  // Edge 2 has a triangle on one side only, so its second pair reads zero.
  ASSERT_TRUE(ZEL2D_Get_trisFromEdge(model.mesh, 2, tris, sides));
  EXPECT_THAT((std::array{tris[0], sides[0], tris[1], sides[1]}), ElementsAre(1, 1, 0, 0));
}

TEST(AdjacencyQueries, StoreTheInnerEdgesOnce) {
  const Model model(grid(1));
  int count, a, b;
  const auto complaint = [&](int idx) {
    return capture([&] { ZEL2D_Get_nonBdyEdge(model.mesh, &a, &b, nullptr, idx); }).err;
  };
  EXPECT_THAT(complaint(1), HasSubstr("edge array is not allocated"));
  ASSERT_TRUE(ZEL2D_pack(model.mesh, nullptr, nullptr));
  EXPECT_THAT(complaint(1), HasSubstr("no internal edge"));

  const size_t before = model.mesh->memoryUsed;
  // The second call must not store the edge again, so the memory use grows by a single record.
  for (int call = 0; call < 2; ++call) ASSERT_TRUE(ZEL2D_Get_numberOfNonBdyEdges(model.mesh, &count));
  EXPECT_EQ(model.mesh->memoryUsed, before + sizeof(ZEL5_MeshEdge));
  EXPECT_EQ(complaint(1), "");
  EXPECT_EQ(std::tuple(count, a, b), std::tuple(1, 4, 1));
  for (const int idx : {0, 2}) EXPECT_THAT(complaint(idx), HasSubstr("Index must be between 1 and 1."));
}

}  // namespace
}  // namespace zel::test
