/*
 * Tests the walkers that collect the triangles around a point, its ball, by following the
 * adjacency. A walk starts at a given vertex of a given triangle and goes forward; if the ball is
 * open, it resumes at the start and goes backward. Depending on the walker, the list holds codes 3
 * * k + i, triangle numbers or neighbouring points, and a count of 0 or less means failure. The
 * adjacency must exist first, so the tests run the analysis or the hashing before they walk.
 */
#include "2d/topology/balls.h"

#include <random>
#include <vector>

#include "2d/topology/analysis.h"
#include "2d/topology/consistency.h"
#include "2d/topology/packing.h"
#include "common/core/side_tags.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

Shape partOfFan(int n, int kept) {
  // Triangle k of a fan is (1, k + 1, k + 2), so keeping the first few opens the ball of point 1.
  Shape shape = fan(n);
  shape.trias.resize(kept);
  return shape;
}

std::vector<int> firstOf(const int* list, int count) { return {list, list + count}; }

TEST(Balls, AnOpenBallIsListedForwardAndThenBackward) {
  const Model model(partOfFan(8, 4));
  ZEL5_Mesh* mesh = model.mesh;
  ASSERT_TRUE(ZEL2D_analyseMesh(mesh));
  BallList list, refs;
  int open, first, second, ridges, references;

  // The codes stand for triangles 3 and 4, then 2 and 1. ZEL2D_bouleChk writes from index 1, hence
  // the shifted reads.
  EXPECT_THAT(firstOf(list.data(), ZEL2D_bouleList(mesh, 3, 0, list.data(), 1, &open)), ElementsAre(9, 12, 6, 3));
  EXPECT_EQ(open, 1);
  EXPECT_THAT(firstOf(&list[1], ZEL2D_bouleChk(mesh, 3, 0, list.data())), ElementsAre(9, 12, 6, 3));
  EXPECT_THAT(firstOf(list.data(), ZEL2D_bouleendp(mesh, 3, 0, &first, &second, list.data())), ElementsAre(3, 4, 2, 1));
  EXPECT_EQ(std::pair(first, second), std::pair(6, 2));

  // Tags the side from point 1 to point 4 in both triangles that share it. With the two outer
  // sides that makes three, which ZEL2D_bouleBdyEdges lists but ZEL2D_bouleendp, with its two end
  // points, refuses.
  mesh->trias[2].tag[1] = mesh->trias[3].tag[2] = KT_REFERENCE;
  const int sides = ZEL2D_bouleBdyEdges(mesh, mesh->adja, 3, 0, list.data(), refs.data(), &ridges, &references, 1024);
  EXPECT_THAT(firstOf(&list[1], sides), ElementsAre(6, 4, 2));
  EXPECT_EQ(std::pair(ridges, references), std::pair(2, 1));
  const Outcome third = outcomeOf([&] { return ZEL2D_bouleendp(mesh, 3, 0, &first, &second, list.data()); });
  EXPECT_EQ(third.result, 0);
  EXPECT_THAT(third.err, HasSubstr("intersection of 3 edges"));

  mesh->points[1].tag |= KT_NONMANIFOLD;
  EXPECT_EQ(ZEL2D_bouleList(mesh, 3, 0, list.data(), 1, &open), 0);
}

TEST(Balls, CallersGetNeighboursTangentAndNormal) {
  const Model model(partOfFan(8, 4));
  ZEL5_Mesh* mesh = model.mesh;
  ASSERT_TRUE(ZEL2D_analyseMesh(mesh));
  std::vector<int> vertices(ZEL2D_BALL_ROOM), trias(ZEL2D_BALL_ROOM);
  // Slot 0 holds the point itself and the 5 neighbours follow, whereas the triangles start at slot
  // 0 and end with a 0.
  ASSERT_EQ(ZEL2D_bouleVert(mesh, 3, 0, mesh->adja, vertices.data(), trias.data()), 5);
  EXPECT_THAT(firstOf(vertices.data(), 6), ElementsAre(1, 5, 6, 4, 3, 2));
  EXPECT_THAT(firstOf(trias.data(), 5), ElementsAre(3, 4, 2, 1, 0));

  const auto near = [](double x) { return DoubleNear(x, 1e-12); };
  double u[3];
  ASSERT_TRUE(ZEL2D_bouleTangent(mesh, mesh->adja, 3, 0, u));
  EXPECT_THAT(u, ElementsAre(near(1), near(0), 0));

  // Folded at a right angle along the side to point 4.
  for (const int ip : {2, 3}) std::swap(mesh->points[ip].c[0], mesh->points[ip].c[2]);
  ASSERT_TRUE(ZEL2D_bouleNormal(mesh, mesh->adja, 3, 0, u));
  EXPECT_THAT(u, ElementsAre(near(-std::sqrt(0.5)), near(0), near(std::sqrt(0.5))));
  mesh->trias[3].tag[2] = KT_RIDGE;
  ASSERT_TRUE(ZEL2D_bouleNormal(mesh, mesh->adja, 3, 0, u));
  EXPECT_THAT(u, ElementsAre(near(0), near(0), near(1)));
}

TEST(Balls, ListsStopAtTheirCapacity) {
  for (const int n : {kMaxBall, kMaxBall + 1}) {
    for (const Shape& shape : {fan(n), partOfFan(2 * n, n)}) {
      const Model model(shape);
      ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
      // Neither list has an entry to spare, so a walker must stop before the write that would not
      // fit.
      std::vector<int> list(kMaxBall), listFromOne(kMaxBall + 1);
      int first, second;
      const int expected = n == kMaxBall ? n : 0;
      EXPECT_EQ(ZEL2D_bouleList(model.mesh, 500, 0, list.data(), 0, nullptr), expected);
      EXPECT_EQ(ZEL2D_bouleChk(model.mesh, 500, 0, listFromOne.data()), expected);
      EXPECT_EQ(ZEL2D_bouleendp(model.mesh, 500, 0, &first, &second, list.data()), expected ? n : -kMaxBall);
    }
  }
}

TEST(Balls, AWalkEndsOnAnAdjacencyThatNeverLeadsBack) {
  const Model model(fan(6));
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  // Side 1 of triangle 6 would normally lead back to triangle 1. Now a forward walk runs from 1 to
  // 6 and then through 3, 4, 5 and 6 again and again, so it needs a stop of its own.
  facing(*model.mesh, 6, 1) = codeOf(3, 2);
  int left, right;
  double normal[2];
  EXPECT_EQ(outcomeOf([&] { return ZEL2D_boulen(model.mesh, 1, 0, &left, &right, normal); }).result, 0);
}

// Duplicates, overlaps, repeated vertices, edges of three triangles and of no length.
TEST(Balls, TriangleSoupsAreWalkedSafelyAndPackWithoutLoss) {
  // The fixed seed makes the rounds repeatable, as braced lists evaluate their draws from left to
  // right.
  std::mt19937 random(1);
  const auto upTo = [&](int most) { return static_cast<int>(1 + random() % most); };
  Model model;
  for (int round = 0; round < 300; ++round) {
    Shape shape;
    for (int ip = 1; ip <= 7; ++ip) shape.points.push_back({1.0 * upTo(3), 1.0 * upTo(3)});
    for (int k = upTo(12); k > 0; --k) shape.trias.push_back({{upTo(7), upTo(7), upTo(7)}, upTo(2)});
    model.mesh->params.memLimitMB = 39;
    model.mesh->npmax = model.mesh->ntmax = 20;
    model.fill(shape);
    ZEL5_Params& params = model.mesh->params;
    params.xreg = params.nreg = round % 2;
    params.opnbdy = round % 3 == 0;
    params.nsd = 1;
    // Such input may be rejected, so return values are ignored; the calls only have to come back
    // and leave a mesh that can be packed.
    capture([&] {
      ZEL2D_analyseMesh(model.mesh);
      ZEL5_zel2dChkmsh(model.mesh, 1, 1);
      int list[ZEL2D_MAX_ADJACENT];
      for (int ip = 1; ip <= 7; ++ip) ZEL2D_Get_adjaVertices(model.mesh, ip, list);
      ZEL2D_pack(model.mesh, nullptr, nullptr);
    });
    // With nsd at 1, exactly the triangles of reference 1 survive, and any two neighbours must
    // name each other.
    ASSERT_EQ(model.mesh->nt, std::ranges::count(shape.trias, 1, &Shape::Tria::ref));
    forEachSide(*model.mesh, [&](int k, int i) {
      const int other = facing(*model.mesh, k, i);
      EXPECT_TRUE(other == 0 || facing(*model.mesh, other) == codeOf(k, i)) << round;
    });
  }
}

}  // namespace
}  // namespace zel::test
