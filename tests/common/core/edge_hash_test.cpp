/*
 * Exercises the hash table that maps a pair or triple of vertices to a value, and the pairing of
 * triangles built on it. The table works without regard to vertex order, grows on demand within
 * the memory budget of the mesh and gives its bytes back when released. The pairing fills an
 * adjacency array in which a side points to the code of the side across the edge, or to 0 if there
 * is none.
 */
#include "common/core/edge_hash.h"

#include <climits>
#include <vector>

#include "common/core/sides.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

TEST(EdgeHash, KeepsTheFirstValueOfEveryEdgeThroughGrowth) {
  const Model model;
  const size_t before = model.mesh->memoryUsed;
  for (const int buckets : {0, 7}) {
    EdgeHash hash(*model.mesh);
    EXPECT_EQ(hash.find(1, 2), 0);
    ASSERT_TRUE(hash.create(buckets, buckets));
    // Vertices near INT_MAX make the sum of the two numbers overflow an int, so the hash must not
    // rely on adding them as ints.
    for (int a = 1; a <= 300; ++a) ASSERT_TRUE(hash.insert(INT_MAX - a % 5, a, a));
    for (int a = 1; a <= 300; ++a) {
      // Inserting a known edge again succeeds but keeps the first value, here with the vertices in
      // the other order.
      ASSERT_TRUE(hash.insert(a, INT_MAX - a % 5, -1));
      EXPECT_EQ(hash.find(a, INT_MAX - a % 5), a);
    }
    // Setting a value changes an edge already stored and does not insert a missing one.
    EXPECT_EQ(ZEL5_hashSetValue(hash.get(), 1, 2, 9), 0);
    EXPECT_EQ(hash.find(1, 2), 0);
    EXPECT_EQ(ZEL5_hashSetValue(hash.get(), INT_MAX, 300, 9), 1);
    EXPECT_EQ(hash.find(300, INT_MAX), 9);
  }
  EXPECT_EQ(model.mesh->memoryUsed, before);
}

TEST(EdgeHash, GathersTagsAndTellsFacesApart) {
  const Model model;
  EdgeHash hash(*model.mesh);
  ASSERT_TRUE(hash.create(0, 0));
  for (int b = 2; b < 20; ++b) EXPECT_EQ(ZEL5_hashAddEdgeTag(model.mesh, hash.get(), 1, b, KT_RIDGE), KT_RIDGE);
  EXPECT_EQ(ZEL5_hashAddEdgeTag(model.mesh, hash.get(), 19, 1, KT_BDY), KT_RIDGE | KT_BDY);

  ASSERT_TRUE(hash.create(0, 0));
  // These faces share their smallest and largest vertex and differ only in the middle one, so
  // comparing two vertices would mix them up. The answer is -1 for a new face and the stored value
  // for a known one.
  for (int b = 2; b < 20; ++b) EXPECT_EQ(ZEL5_hashFace(model.mesh, hash.get(), 1, b, INT_MAX, b), -1);
  for (int b = 2; b < 20; ++b) EXPECT_EQ(ZEL5_hashFace(model.mesh, hash.get(), INT_MAX, 1, b, 0), b);
}

TEST(EdgeHash, ARefusedGrowthKeepsTheTable) {
  const Model model;
  EdgeHash hash(*model.mesh);
  ASSERT_TRUE(hash.create(0, 100));
  // Leaves room for three more items beyond what the table already takes.
  model.limitBudget(3 * sizeof(ZEL5_EdgeHashItem));
  int stored = 0;
  const Printed printed = capture([&] {
    while (hash.insert(1, stored + 2, stored + 1)) ++stored;
  });
  EXPECT_THAT(printed.err, HasSubstr("unable to allocate ZEL5_edge"));
  EXPECT_EQ(stored, 104);
  for (int n = 0; n < stored; ++n) EXPECT_EQ(hash.find(1, n + 2), n + 1);
}

struct CommonPairing : ::testing::Test {
  Outcome pair(const std::vector<Shape::Tria>& trias, int preferIso = 0) {
    // An empty list keeps the mesh the caller has prepared, along with any tags set on it.
    if (!trias.empty()) model.fill({.points = circle(6), .trias = trias});
    model.mesh->params.verbosity = 6;
    adja.assign(adjacencyLength(model.mesh->ntmax), 0);
    hash.release();
    return outcomeOf([&] { return ZEL5_zelHashTria(model.mesh, adja.data(), hash.get(), preferIso); });
  }
  int beyond(int k, int i) { return facing(adja.data(), codeOf(k, i)); }

  Model model;
  // Declared after the model because it refers to the model's mesh, and is destroyed before it.
  EdgeHash hash{*model.mesh};
  std::vector<int32_t> adja;
};

TEST_F(CommonPairing, RemovesDuplicates) {
  EXPECT_EQ(pair({{{1, 2, 3}}, {{2, 3, 1}}, {{1, 3, 4}}}).out, "  ##  1 duplicate removed\n");
  EXPECT_EQ(model.mesh->trias[2].v[0], 0);
  // Side i lies opposite vertex i: side 1 of (1, 2, 3) is the edge 3-1, which is side 2 of (1, 3,
  // 4).
  EXPECT_EQ(beyond(1, 1), codeOf(3, 2));
}

TEST_F(CommonPairing, TagsAnEdgeOfThreeTriangles) {
  for (const int preferIso : {0, 1}) {
    EXPECT_EQ(pair({{{3, 1, 2}}, {{4, 2, 1}}, {{5, 2, 1}, -1}}, preferIso).out, "  ## [non-manifold model]  \n");
    // The first triangle is linked to the second, or to the third with its -1 when preferIso is
    // set; the one left over has no neighbour.
    EXPECT_EQ(beyond(1, 0), codeOf(2 + preferIso, 0));
    EXPECT_EQ(beyond(3 - preferIso, 0), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(model.mesh->trias[k].tag[0], KT_NONMANIFOLD);
    for (int ip = 1; ip <= 5; ++ip) EXPECT_EQ(model.mesh->points[ip].tag, ip <= 2 ? KT_NONMANIFOLD : 0);
  }
}

TEST_F(CommonPairing, ReleasesItsTableWhenItCannotGrow) {
  Shape shape{.points = circle(20)};
  // The 90 triangles have 10 * 10 + 9 = 109 distinct edges, more than the 80 items the budget will
  // allow.
  for (int a = 1; a <= 10; ++a) {
    for (int b = 11; b < 20; ++b) shape.trias.push_back({{a, b, b + 1}});
  }
  model.fill(shape);
  const size_t before = model.mesh->memoryUsed;
  model.limitBudget(80 * sizeof(ZEL5_EdgeHashItem));
  EXPECT_THAT(pair({}).err, HasSubstr("unable to allocate ZEL5_edge"));
  EXPECT_EQ(model.mesh->memoryUsed, before);
}

TEST_F(CommonPairing, LeavesASideBetweenPartitionsUnlinked) {
  model.fill({.points = circle(4), .trias = {{{3, 1, 2}}, {{4, 2, 1}}}});
  model.mesh->trias[1].tag[0] = KT_PARBDY;
  // The empty list matters here, since filling the model again would lose the tag just set.
  EXPECT_EQ(pair({}).result, 1);
  EXPECT_EQ(beyond(2, 0), 0);
  EXPECT_EQ(model.mesh->trias[2].tag[0], KT_PARBDYBDY | KT_BDY);
  EXPECT_EQ(model.mesh->points[1].tag, KT_PARBDYBDY);
}

}  // namespace
}  // namespace zel::test
