/*
 * Checks the splitting of triangles and sides. The patterns are tried on one triangle for each of
 * the seven masks of split sides, where splitIsValid tests a split and splitByMask carries it out.
 * The side tests go further and let splitEdge or ZEL2D_newSplitPoint create the point themselves,
 * including its metric, tag, reference and place on a curve. Models are stripped of spare
 * capacity, and some get a small budget, to show that a failure halfway leaves the mesh as it was.
 */
#include <gtest/gtest.h>

#include <bit>

#include "2d/operators/edge_split.h"
#include "2d/operators/split_patterns.h"
#include "2d/store/growth.h"
#include "support/analysed.h"
#include "support/console.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// One triangle, whose side i has the reference 10 + i, with a point in the middle of each side of the mask.
struct MarkedTriangle : Model {
  explicit MarkedTriangle(int mask) : Model(Shape{.points = {{0, 0}, {4, 0}, {0, 4}}, .trias = {{{1, 2, 3}, 5}}}) {
    mesh->trias[1].splitMask = mask;
    for (int i = 0; i < 3; ++i) {
      mesh->trias[1].edg[i] = 10 + i;
      mesh->trias[1].tag[i] = KT_REFERENCE;
      const auto [a, b] = endsOf(mesh->trias[1], i);
      // Sides outside the mask keep 0 in vx, which stands for no point.
      if (mask & bitOfSide(i)) vx[i] = takePoint(*mesh, midpoint(position(*mesh, a), position(*mesh, b)), 0, {});
    }
    dropSpareCapacity();
  }

  // The reference of the side of the whole triangle that passes through the place; 0 inside.
  static int refAt(Vec2 at) { return at.x + at.y == 4 ? 10 : at.x == 0 ? 11 : at.y == 0 ? 12 : 0; }

  int vx[3] = {};
};

TEST(SplitPatterns, TileTheTriangleAndKeepTheLabelsOfItsSides) {
  for (int mask = 1; mask <= 7; ++mask) {
    SCOPED_TRACE(mask);
    const MarkedTriangle model(mask);
    ZEL5_Mesh& mesh = *model.mesh;
    ASSERT_TRUE(splitIsValid(mesh, nullptr, 1, model.vx));
    ASSERT_TRUE(splitByMask(mesh, nullptr, 1, model.vx));

    EXPECT_EQ(defectOf(mesh), "");
    // Each split side adds one triangle, so the mask 7 gives 1 + 3 = 4.
    EXPECT_EQ(mesh.nt, 1 + std::popcount(static_cast<unsigned>(mask)));
    EXPECT_EQ(areaOf(mesh, 5), 8.0);
    for (const int k : usedTrias(mesh)) {
      EXPECT_EQ(mesh.trias[k].splitMask, 0);
      for (int i = 0; i < 3; ++i) {
        const auto [a, b] = endsOf(mesh.trias[k], i);
        // A child's side is part of an old side exactly if its middle lies on it. The coordinates
        // are small multiples of powers of two, so the comparisons in refAt are exact.
        const int ref = model.refAt(midpoint(position(mesh, a), position(mesh, b)));
        EXPECT_EQ(mesh.trias[k].edg[i], ref);
        EXPECT_EQ(mesh.trias[k].tag[i], ref != 0 ? KT_REFERENCE : 0);
      }
    }
    for (int ip = 4; ip <= mesh.np; ++ip) EXPECT_EQ(mesh.points[ip].ref, model.refAt(position(mesh, ip)));
  }
}

TEST(SplitPatterns, TrialsRefuseAPointOnAVertexOfItsSide) {
  for (int mask = 1; mask <= 7; ++mask) {
    for (int i = 0; i < 3; ++i) {
      if (!(mask & bitOfSide(i))) continue;
      const MarkedTriangle model(mask);
      // The triangle's vertices are the points 1, 2 and 3, so this is the point at which side i
      // begins. A child between the two would have no area.
      store(position(*model.mesh, 1 + triNext[i]), model.mesh->points[model.vx[i]].c);
      EXPECT_FALSE(splitIsValid(*model.mesh, nullptr, 1, model.vx)) << mask << " " << i;
    }
  }
}

TEST(SplitPatterns, LeaveTheTriangleWholeWithoutRoomForAllChildren) {
  const MarkedTriangle model(7);
  // Splitting all three sides needs three more triangles, and the budget has room for two. The
  // first two must not be left behind.
  model.limitBudget(2 * sizeof(ZEL5_MeshTriangle));
  const Outcome outcome = outcomeOf([&] { return ZEL2D_split3(model.mesh, nullptr, 1, model.vx); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.out, HasSubstr("unable to allocate a new element."));
  EXPECT_EQ(model.mesh->nt, 1);
  EXPECT_EQ(areaOf(*model.mesh), 8.0);
}

TEST(EdgeSplit, KeepsTheAdjacencyAndTheInterfaceWhicheverSideItSplits) {
  // The range covers all three sides of all eight triangles, so inner sides are split from both of
  // their triangles in turn.
  for (int side = codeOf(1, 0); side <= codeOf(8, 2); ++side) {
    SCOPED_TRACE(side);
    const Analysed model(grid(2, [](Vec2 at) { return at.x < 0.5 ? 1 : 2; }));
    ZEL5_Mesh& mesh = *model.mesh;
    model.setScalars(model.met, [](Vec2 at) { return 1 + at.x + 2 * at.y; });
    model.dropSpareCapacity();
    const auto [k, i] = decode(side);
    const int tag = mesh.trias[k].tag[i];
    // The unusual reference shows that the new point takes its reference from the split side.
    mesh.trias[k].edg[i] = -3;

    ASSERT_EQ(splitEdge(mesh, *model.met, k, i), 10);
    EXPECT_EQ(defectOf(mesh), "");
    EXPECT_EQ(eulerCharacteristicOf(mesh), 1);
    EXPECT_NEAR(areaOf(mesh, 1), 0.5, 1e-14);
    EXPECT_EQ(mesh.points[10].tag, tag);
    EXPECT_EQ(mesh.points[10].ref, -3);
    // The metric is linear in the coordinates, so interpolation along the side must reproduce it
    // at the new point.
    EXPECT_NEAR(model.met->values[10], 1 + dot({1, 2}, position(mesh, 10)), 1e-14);
    for (const int t : usedTrias(mesh)) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(isOnCurve(mesh.trias[t].tag[j]),
                  mesh.trias[neighbour(mesh, t, j)].ref != mesh.trias[t].ref || !hasNeighbour(mesh, t, j));
      }
    }
  }
}

// The curve of the base bulges by 0.25 into a triangle of the given height.
TEST(EdgeSplit, DrawsThePointBackFromTheCurveAsFarAsTheTriangleNeeds) {
  // The expected fraction is the largest number of sixteenths that keeps the point below the tip.
  // For the height 0.08 that is 5/16, as 0.25 * 5/16 = 0.078 fits and 0.25 * 6/16 = 0.094 does
  // not; for 0.01 even 1/16 gives 0.016, so the point stays on the straight base.
  const struct {
    double height, fractionOfBulge;
  } cases[] = {{0.3, 1.0}, {0.24, 0.9375}, {0.08, 0.3125}, {0.04, 0.125}, {0.01, 0.0}};
  for (const auto [height, fractionOfBulge] : cases) {
    const Analysed model(Shape{.points = {{-1, 0}, {1, 0}, {0, height}}, .trias = {{{1, 2, 3}}}}, 1.0, withoutCorners);
    // These normals make the tangents rise at 45 degrees at both ends. The control points then lie
    // 1/3 above the base, and the middle of the cubic is at 3/4 of that, 0.25.
    store(std::sqrt(0.5) * Vec2{1, -1}, model.mesh->points[1].n);
    store(std::sqrt(0.5) * Vec2{-1, -1}, model.mesh->points[2].n);
    ASSERT_EQ(ZEL2D_newSplitPoint(model.mesh, model.met, 1, 2), 4);
    EXPECT_NEAR(position(*model.mesh, 4).y, 0.25 * fractionOfBulge, 1e-12) << height;
  }
}

TEST(EdgeSplit, GivesThePointBackWhenItRefusesOrFails) {
  const auto kite = [](double height) {
    return Shape{.points = {{-1, 0}, {1, 0}, {0, 1}, {0, -height}}, .trias = {{{1, 2, 3}}, {{2, 1, 4}}}};
  };
  // The cases fail at successive stages: a lower triangle too flat to split, no room for the
  // point, and room for the point with its metric value but not for a triangle.
  const struct {
    double height;
    size_t bytesLeft;
    int result;
    const char* message;
  } cases[] = {{1e-6, 1000, kSplitRefused, ""},
               {1.0, 0, kSplitOutOfMemory, "unable to allocate a new point."},
               {1.0, sizeof(ZEL5_MeshPoint) + sizeof(double), kSplitOutOfMemory, "unable to allocate a new element."}};
  for (const auto& row : cases) {
    const Analysed model(kite(row.height));
    model.dropSpareCapacity();
    model.limitBudget(row.bytesLeft);
    const Outcome outcome = outcomeOf([&] { return splitEdge(*model.mesh, *model.met, 1, 2); });
    EXPECT_EQ(outcome.result, row.result);
    EXPECT_THAT(outcome.out, HasSubstr(row.message));
    // In the first and third cases a point had already been taken, so the count of 4 shows that it
    // was returned.
    EXPECT_EQ(model.mesh->np, 4);
    EXPECT_EQ(model.mesh->nt, 2);
    EXPECT_EQ(defectOf(*model.mesh), "");
  }
}

}  // namespace
}  // namespace zel::test
