/*
 * Tests how the point and triangle tables are sized, hand out slots and grow. Capacities come from
 * a memory limit, slots come from free lists, and a take that finds no free slot enlarges the
 * table together with the arrays that run parallel to it. Slots count from 1, so an index of 0
 * reports failure. Growth tests on a filled model drop its spare capacity first, which forces the
 * next take to grow.
 */
#include <climits>

#include "2d/store/capacities.h"
#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/sides.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

TEST(Capacities, ShareWhatTheBudgetLeaves) {
  // With 10 points and 20 triangles, the factors 11, 21 and 61 are np + 1, nt + 1 and 3 * nt + 1.
  // What is left of the limit after these 2358 bytes buys steps of one point and two triangles.
  constexpr size_t kNeed = 11 * 80 + 21 * 56 + 61 * 4 + 20 + 38;
  constexpr size_t kTotal = 2 * kMegabyte;
  Model model;
  ZEL5_Mesh& mesh = *model.mesh;
  mesh.np = 10;
  mesh.nt = 20;
  mesh.params.memLimitMB = 2;
  ASSERT_TRUE(ZEL2D_computeMeshLimits(&mesh));
  EXPECT_EQ(mesh.npmax, 10 + (kTotal - kNeed) / 472);
  EXPECT_EQ(mesh.ntmax, 20 + 2 * ((kTotal - kNeed) / 472));

  mesh.np = 100000;
  const Outcome tooLarge = outcomeOf([&] { return ZEL2D_computeMeshLimits(&mesh); });
  EXPECT_EQ(tooLarge.result, 0);
  EXPECT_THAT(tooLarge.err, HasSubstr("2 MB of memory is not enough to load mesh. You need to ask 8 MB minimum\n"));
}

TEST(Capacities, KeepAdjacencyCodesWithin32Bits) {
  struct Case {
    int nt, nq, result, ntmax;
  };
  // A side code is 3 * k + i, so 715827881 is the greatest k whose last code, 2147483645, fits in
  // an int. In the last case the mesh already fills that cap, so the call fails and leaves ntmax
  // alone.
  for (const auto [nt, nq, result, ntmax] :
       {Case{600000000, 0, 1, 715827881}, Case{500000000, 1, 1, 536870910}, Case{715827881, 0, 0, INT_MAX}}) {
    ZEL5_Mesh mesh{};
    mesh.memoryLimit = size_t{1} << 50;
    mesh.nt = nt;
    mesh.nq = nq;
    mesh.ntmax = INT_MAX;
    EXPECT_EQ(outcomeOf([&] { return ZEL2D_memOption_memSet(&mesh); }).result, result);
    EXPECT_EQ(mesh.ntmax, ntmax);
  }
}

// Drains the free list until 0 comes back. With npmax 6, slots 4 and 5 come out but not 6; a
// single spare slot, as with npmax 4, does come out.
std::vector<int> takeAllPoints(int np, int npmax) {
  Model model;
  model.mesh->np = np;
  model.mesh->npmax = npmax;
  EXPECT_TRUE(ZEL2D_allocMeshTables(model.mesh));
  EXPECT_EQ(ZEL2D_takeFreeTria(model.mesh), 0);
  std::vector<int> taken;
  const double origin[2] = {};
  while (const int ip = ZEL2D_takeFreePoint(model.mesh, origin, 0)) taken.push_back(ip);
  return taken;
}

TEST(FreeLists, NeverLeaveTheTable) {
  EXPECT_THAT(takeAllPoints(3, 6), ElementsAre(4, 5));
  EXPECT_THAT(takeAllPoints(3, 4), ElementsAre(4));
  EXPECT_THAT(takeAllPoints(3, 3), ElementsAre());
}

TEST(FreeLists, HandBackReleasedSlotsFirstAndRankTheRest) {
  Model model(grid(2));
  ZEL5_Mesh* mesh = model.mesh;
  ZEL2D_releasePoint(mesh, 3);
  EXPECT_EQ(ZEL2D_releasePoint(mesh, 9), 8);
  EXPECT_EQ(ZEL2D_packedPointIndex(mesh, 3), 0);
  EXPECT_EQ(ZEL2D_packedPointIndex(mesh, 4), 3);
  EXPECT_EQ(ZEL2D_packedPointIndex(mesh, 9), 0);
  // Released slots return last in, first out, so 9 precedes 3, and the unused slot 10 follows.
  for (const int expected : {9, 3, 10}) EXPECT_EQ(takePoint(*mesh, {0, 0}, 0, {}), expected);

  EXPECT_TRUE(ZEL2D_releaseTria(mesh, 1));
  EXPECT_EQ(ZEL2D_packedTriaIndex(mesh, 2), 1);
  EXPECT_EQ(capture([&] { ZEL2D_releaseTria(mesh, 1); }).out, "  ## INVALID ELEMENT.\n");
  for (const int expected : {1, 9}) EXPECT_EQ(ZEL2D_takeFreeTria(mesh), expected);
}

TEST(Growth, CarriesEverySolutionAlong) {
  Model model(grid(1));
  model.setScalars(model.ls, [](Vec2 p) { return p.x; });
  model.setTensors(model.met, [](Vec2) { return std::array{1.0, 2.0, 3.0}; });
  model.dropSpareCapacity();
  for (int expected = 5; expected < 100; ++expected) {
    ASSERT_EQ(takePoint(*model.mesh, {1, 2}, 0, {model.met, model.ls, model.disp, nullptr}), expected);
    // Writes the last component in the new slot, which needs solutions as long as the point table;
    // point 4 must keep its 3.0.
    valuesAt(*model.met, expected)[2] = *valuesAt(*model.ls, expected) = 1;
  }
  EXPECT_EQ(valuesAt(*model.met, 4)[2], 3.0);
  EXPECT_EQ(model.disp->npmax, model.mesh->npmax);
}

TEST(Growth, ChangesNothingWhenTheCompanionIsRefused) {
  Model model(grid(10));
  ZEL5_Mesh& mesh = *model.mesh;
  model.setScalars(model.met, [](Vec2) { return 1.0; });
  ASSERT_TRUE(allocateTable(mesh, mesh.adja, adjacencyLength(mesh.ntmax), "adjacency"));
  model.dropSpareCapacity();
  // Tight enough that the solution and the adjacency table are both refused.
  model.limitBudget(504);
  const ZEL5_Mesh before = mesh;

  const Outcome point = outcomeOf([&] { return takePoint(mesh, {0, 0}, 0, {model.met}); });
  const Outcome tria = outcomeOf([&] { return takeTria(mesh, "test"); });
  EXPECT_EQ(point.result + tria.result, 0);
  EXPECT_THAT(point.err, HasSubstr("unable to allocate larger solution.\n"));
  EXPECT_THAT(tria.err, HasSubstr("unable to allocate larger adja table.\n"));
  EXPECT_EQ(std::tie(mesh.npmax, mesh.ntmax, mesh.memoryUsed), std::tie(before.npmax, before.ntmax, before.memoryUsed));
}

TEST(Growth, ReservingKeepsTheOrderOfTheSlots) {
  Model model(grid(2));
  ZEL5_Mesh& mesh = *model.mesh;
  model.dropSpareCapacity();
  // Six triangles stay in use, so 30 free slots reach up to 36: 2, released last, then 8 to 36.
  ZEL2D_releaseTria(&mesh, 8);
  ZEL2D_releaseTria(&mesh, 2);
  ASSERT_TRUE(reserveTrias(mesh, 30, "test"));
  EXPECT_EQ(ZEL2D_takeFreeTria(&mesh), 2);
  for (int expected = 8; expected < 8 + 29; ++expected) EXPECT_EQ(ZEL2D_takeFreeTria(&mesh), expected);
}

TEST(Growth, StopsAtThe32BitLimit) {
  ZEL5_Mesh mesh{};
  mesh.growthFactor = 0.2;
  mesh.nq = 1;
  mesh.ntmax = 536870910;
  EXPECT_THAT(outcomeOf([&] { return takeTria(mesh, "test"); }).err, HasSubstr("adja array without int overflow.\n"));
  // Ten slots remain below the cap while a factor of 0.2 would add over 107 million, so the factor
  // is cut to 10 / 536870900.
  mesh.ntmax -= 10;
  EXPECT_THAT(outcomeOf([&] { return takeTria(mesh, "test"); }).out, HasSubstr("DwantGap has been modified"));
  EXPECT_EQ(mesh.growthFactor, 10.0 / mesh.ntmax);
}

}  // namespace
}  // namespace zel::test
