/*
 * Spoils an analysed mesh in one place at a time and expects ZEL5_zel2dChkmsh to notice. The
 * checker compares adjacency, tags and balls, describes a fault on the error stream and returns 0.
 * A repeated call on the same mesh still returns 0 but prints nothing more.
 */
#include "2d/topology/consistency.h"

#include "2d/topology/adjacency.h"
#include "2d/topology/analysis.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

TEST(Consistency, FindsEachKindOfFaultAndDescribesItOnce) {
  using M = ZEL5_Mesh;
  // Triangle 1 is (1, 2, 5): its side 2 lies on the boundary, and its side 1 faces side 2 of triangle 2.
  const std::pair<void (*)(M&), const char*> faults[] = {
      {[](M& m) { facing(m, 1, 2) = codeOf(1, 2); }, "adjacency 1 1\nvertices of 1: 1 2 5 \nadj of 1: 4 2 1 \n"},
      {[](M& m) { facing(m, 1, 2) = -7; }, "4. at least 1 invalid adjacent 0 1\n"},
      {[](M& m) { facing(m, 2, 2) = 0; }, "array 1 0\nvertices of 1: 1 2 5 \nadj(k) 2: 1 5 4 \nadj(1): 4 2 0\n"},
      {[](M& m) { m.points[2].tag = KT_BDY; }, "tag inconsistency (triangle 1: edge 2, vertex 2)"},
      {[](M& m) { m.trias[1].tag[0] = KT_REFERENCE; }, "tag inconsistency (triangle 1: edge 0, vertex 2)"},
      {[](M& m) { m.trias[1].tag[2] = 0; }, "wrong  edge tag (edge 2 in tria 1.)"},
      {[](M& m) { m.trias[1].tag[1] = m.points[5].tag = KT_RIDGE; }, "while it has a neighbour (5 1)"},
      {[](M& m) { m.trias[1].tag[1] = m.points[5].tag = KT_REFERENCE; }, "have same ref (5 1)"},
      {[](M& m) { m.trias[1].tag[2] = KT_RIDGE; }, "edge (1 2) tagged 2, but not KT_BDY"},
      {[](M& m) { m.points[2].tag = KT_RIDGE; }, "with a point (2) not tagged BDY"},
      {[](M& m) { m.points[5].tag = KT_REMOVED; }, "unused vertex 1  0\n1 2 0\n"},
      {[](M& m) { m.trias[2].v[0] = 9; }, "wrong ball 1, 9"},
      {[](M& m) { m.trias[3].v[1] = 1; }, "incorrect ball 1: 2 3"},
  };
  for (const auto& [spoil, message] : faults) {
    // A fresh mesh per row keeps an earlier fault from being reported in place of the one under
    // test.
    const Model model(grid(2));
    ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh));
    spoil(*model.mesh);
    const auto check = [&] { return ZEL5_zel2dChkmsh(model.mesh, 1, 1); };
    // Declarators are evaluated from left to right, so the first check is the one that prints.
    const Outcome first = outcomeOf(check), second = outcomeOf(check);
    EXPECT_THAT(first.err, HasSubstr(message));
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(first.result + second.result, 0) << message;
  }
}

// A check of quadratic cost would take minutes.
TEST(Consistency, PassesALargeMeshBeforeItsAnalysis) {
  const Model model(grid(200));
  // Only the hashing has run and sides have no analysed tags yet, so the last argument is 0 here,
  // against 1 after an analysis. The grid has 2 * 200 * 200 = 80000 triangles.
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  EXPECT_TRUE(ZEL5_zel2dChkmsh(model.mesh, 1, 0));
}

}  // namespace
}  // namespace zel::test
