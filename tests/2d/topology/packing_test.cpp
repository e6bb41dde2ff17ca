/*
 * Tests packing, which drops what is unused or outside the subdomain chosen by params.nsd, closes
 * the gaps in the numbering and turns selected sides into edges. Solution values must move with
 * their points, and the slots set free must be clean for later takes. If the edges cannot be
 * allocated, the call fails but leaves a compacted mesh without edges.
 */
#include "2d/topology/packing.h"

#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/core/entities.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

int stripes(Vec2 at) { return at.x < 0.25 || at.x > 0.75 ? 1 : 2; }

TEST(Packing, KeepsOneSubdomainWithItsValuesAndLeavesCleanSlots) {
  Shape shape = grid(4, stripes);
  shape.points.insert(shape.points.end(), {{5, 5}, {6, 6}});
  const Model model(shape);
  ZEL5_Mesh& mesh = *model.mesh;
  // Point 1 belongs only to dropped triangles and goes although it is required, whereas point 27,
  // which never had a triangle, stays. The middle columns hold 15 points, so np becomes 16, and
  // their outline has 2 + 2 + 4 + 4 = 12 edges.
  mesh.points[1].tag = mesh.points[27].tag = KT_REQUIRED;
  // Makes a leftover visible when slots 17 and up are taken again below.
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].ref = 3;
  model.setScalars(model.met, [](Vec2 at) { return at.x + 10 * at.y; });
  model.setVectors(model.disp, [](Vec2 at) { return at; });
  ASSERT_TRUE(ZEL2D_hashTria(&mesh));
  mesh.params.nsd = 2;

  ASSERT_TRUE(ZEL2D_pack(&mesh, model.met, model.disp));
  EXPECT_EQ(std::tuple(mesh.np, model.met->np, mesh.nt, mesh.na), std::tuple(16, 16, 16, 12));
  EXPECT_EQ(defectOf(mesh), "");
  EXPECT_DOUBLE_EQ(areaOf(mesh, 2), 0.5);
  EXPECT_EQ(mesh.points[16].c[0], 6) << "the required point that no triangle had";
  for (int ip = 1; ip <= mesh.np; ++ip) {
    EXPECT_EQ(*valuesAt(*model.met, ip), mesh.points[ip].c[0] + 10 * mesh.points[ip].c[1]);
    EXPECT_EQ(valuesAt(*model.disp, ip)[1], mesh.points[ip].c[1]);
  }
  for (int ia = 1, k, i; ia <= mesh.na; ++ia) EXPECT_TRUE(ZEL2D_Get_triFromEdge(&mesh, ia, &k, &i));
  for (int n = 17; n <= 32; ++n) {
    ASSERT_EQ(takePoint(mesh, {0, 0}, 0, {}), n);
    ASSERT_EQ(takeTria(mesh, __func__), n);
    EXPECT_EQ(mesh.points[n].ref, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(mesh.adja[3 * n - 2 + i], 0);
  }
}

TEST(Packing, ChoosesTheSidesThatBecomeEdges) {
  // Four sides are outer; the shared diagonal adds none, one edge between two references, or two
  // when both triangles contribute it. A requirement that comes with KT_NOSURF lasts for the run
  // only, so it adds no edge and is also cleared from point 1.
  const struct {
    int secondRef, sharedTag, opnbdy, edges;
  } cases[] = {{1, 0, 0, 4},      {2, 0, 0, 5},      {1, KT_REQUIRED, 0, 6}, {1, KT_REQUIRED | KT_NOSURF, 0, 4},
               {1, KT_BDY, 0, 4}, {2, KT_BDY, 1, 6}, {2, KT_REQUIRED, 0, 5}};
  for (const auto& [secondRef, sharedTag, opnbdy, edges] : cases) {
    const Model model({.points = circle(4), .trias = {{{2, 3, 1}, 1}, {{4, 1, 3}, secondRef}}});
    model.mesh->trias[1].tag[0] = model.mesh->trias[2].tag[0] = sharedTag;
    model.mesh->params.opnbdy = opnbdy;
    model.mesh->points[1].tag = KT_NOSURF | KT_REQUIRED | KT_CORNER;
    ASSERT_TRUE(ZEL2D_pack(model.mesh, nullptr, nullptr));
    EXPECT_EQ(model.mesh->na, edges) << secondRef << ' ' << sharedTag << ' ' << opnbdy;
    EXPECT_EQ(model.mesh->points[1].tag, KT_CORNER);
  }
}

TEST(Packing, RenumbersQuadrilateralsAndTakesTheirFreeSides) {
  // The empty first quadrilateral disappears, so the third becomes number 2. Without points 1 and
  // 3, points 5, 6, 9 and 8 become 3, 4, 7 and 6.
  const Model model(
      {.points = grid(2).points, .trias = {{{2, 6, 5}}}, .quads = {{}, {{4, 5, 8, 7}, 1}, {{5, 6, 9, 8}, 2}}});
  ZEL5_Mesh& mesh = *model.mesh;
  for (const int ip : {1, 3}) ZEL2D_releasePoint(&mesh, ip);
  ASSERT_TRUE(ZEL2D_pack(&mesh, nullptr, nullptr));
  // The 9 edges are 3 triangle sides, 5 free quadrilateral sides and the side between references 1
  // and 2. Edges of quadrilateral origin have no triangle to return.
  ASSERT_EQ(std::pair(mesh.nq, mesh.na), std::pair(2, 9));
  EXPECT_THAT(mesh.quads[2].v, testing::ElementsAre(3, 4, 7, 6));
  EXPECT_EQ(std::tuple(mesh.edges[9].a, mesh.edges[9].b, mesh.edges[9].origin), std::tuple(7, 6, 4 * 2 + 3));
  for (int ia = 1, k, i; ia <= mesh.na; ++ia) EXPECT_EQ(ZEL2D_Get_triFromEdge(&mesh, ia, &k, &i), ia <= 3);
}

TEST(Packing, CopesWithNoTrianglesLeft) {
  const Model model(grid(2));
  // No triangle has reference 9; an empty result still counts as success.
  model.mesh->params.nsd = 9;
  ASSERT_TRUE(ZEL2D_pack(model.mesh, model.met, nullptr));
  EXPECT_EQ(std::tuple(model.mesh->np, model.mesh->nt, model.mesh->na), std::tuple(0, 0, 0));
}

TEST(Packing, CompactsButFailsWhenTheEdgesAreRefused) {
  const Model model(grid(4, stripes));
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  model.mesh->params.nsd = 1;
  // Set after the hashing, which needs memory itself. The two outer columns keep 10 points and 8
  // triangles each before the edges are refused.
  model.limitBudget(100);
  const Outcome outcome = outcomeOf([&] { return ZEL2D_pack(model.mesh, nullptr, nullptr); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.err, HasSubstr("uncomplete mesh"));
  EXPECT_EQ(std::tuple(model.mesh->np, model.mesh->nt, model.mesh->na), std::tuple(20, 16, 0));
  EXPECT_EQ(defectOf(*model.mesh), "");
}

}  // namespace
}  // namespace zel::test
