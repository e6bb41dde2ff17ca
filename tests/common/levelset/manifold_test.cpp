/*
 * Tests two steps around a discretised level set: the check that the curve is manifold, and the
 * removal of its old edges. The first builds a fan of triangles round point 1, marks the sides
 * between regions and compares the verdict and messages of the check. The second lays out disjoint
 * edges, deletes those of the iso reference and follows the survivors and the point tags.
 */
#include "common/levelset/manifold.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

// Which of its two triangles lists a side between two regions. With iso = 2 the cut may mark one only.
enum class Marks { both, first, second };

// Triangles of a hexagon round point 1, one for each region given; the sides between two regions get isoref.
void fillWithRegions(Model& model, const std::vector<int>& regions, int iso, Marks marks) {
  // Fewer than six regions leave the fan open, which puts point 1 on the boundary.
  Shape shape = fan(6);
  const int count = regions.size();
  shape.trias.resize(count);
  model.fill(shape);
  model.mesh->params.iso = iso;
  const int isoref = model.mesh->params.isoref;
  ZEL5_MeshTriangle* trias = model.mesh->trias + 1;
  for (int k = 0; k < count; ++k) {
    // With iso = 2 every triangle has reference 0, so only the marked sides reveal the curve.
    trias[k].ref = iso == 2 ? 0 : regions[k];
    const int next = (k + 1) % 6;
    // The last triangle of an open fan has no next one: with four regions, k = 3 gives next = 4. A
    // full fan wraps from 5 to 0.
    if (next >= count || regions[next] == regions[k]) continue;
    if (marks != Marks::second) trias[k].edg[1] = isoref;
    if (marks != Marks::first) trias[next].edg[2] = isoref;
  }
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
}

TEST(IsoCurve, IsManifoldWhereNoRegionMeetsItselfAtAPoint) {
  const struct {
    const char* name;
    std::vector<int> regions;
    // The verdict expected for iso = 1, where references tell regions apart, and for iso = 2,
    // where marked sides count. Three regions round a point pass the first, but their three sides
    // fail the second.
    bool byTriangles, bySides;
  } cases[] = {
      {"passes through", {2, 2, 3, 3, 3, 2}, true, true}, {"two curves touch", {2, 3, 3, 2, 3, 3}, false, false},
      {"three regions", {2, 2, 3, 3, 4, 4}, true, false}, {"ends on the boundary", {2, 2, 3, 3}, true, true},
      {"touches the boundary", {2, 3, 3, 2}, true, true}, {"three curves on the boundary", {2, 3, 2, 3}, false, false},
  };
  const struct {
    int iso;
    Marks marks;
  } modes[] = {{1, Marks::both}, {2, Marks::both}, {2, Marks::first}, {2, Marks::second}};
  for (const auto& [name, regions, byTriangles, bySides] : cases) {
    for (const auto& [iso, marks] : modes) {
      SCOPED_TRACE(testing::Message() << name << ", iso " << iso << ", marks " << static_cast<int>(marks));
      Model model;
      fillWithRegions(model, regions, iso, marks);
      model.mesh->params.verbosity = 1;
      const Outcome outcome = outcomeOf([&] { return ZEL5_chkmanimesh(model.mesh); });
      EXPECT_EQ(outcome.result, iso == 2 ? bySides : byTriangles);
      // The error must name the point exactly when the check fails.
      EXPECT_EQ(outcome.err.find("non manifold curve at point 1\n") == std::string::npos, outcome.result);
      EXPECT_EQ(outcome.out, outcome.result ? "  *** Manifold implicit surface.\n" : "");
    }
  }
}

TEST(IsoEdges, AreDeletedExceptRidges) {
  constexpr int kRidge = 99, kEmpty = 0;  // stand for a ridge of the iso reference, and a free slot
  const struct {
    // Deletion fills holes from the end. In the first case places 2, 5, 6 and 7 go, and edge 4
    // moves into place 2, which gives 1, 4, 3.
    std::vector<int> refs;
    std::vector<int> survivors;  // their places before
  } cases[] = {
      {{1, 10, -2, -3, -10, kEmpty, 10}, {1, 4, 3}},
      {{10, 1, kRidge}, {3, 2}},
      {{kRidge, -1, kRidge}, {1, 2, 3}},
      {{10, -10}, {}},
  };
  for (const auto& [refs, survivors] : cases) {
    SCOPED_TRACE(testing::PrintToString(refs));
    Shape shape{.points = circle(2 * refs.size())};
    // Edge j joins points 2j + 1 and 2j + 2 and shares neither, so a point leads back to its edge
    // by (ip - 1) / 2.
    for (int j = 0; j < std::ssize(refs); ++j) shape.edges.push_back({2 * j + 1, 2 * j + 2, refs[j]});
    const Model model(shape);
    ZEL5_Mesh& mesh = *model.mesh;
    for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].tag = KT_REQUIRED | KT_CORNER | KT_BDY;
    for (ZEL5_MeshEdge& edge : std::span(mesh.edges + 1, mesh.na)) {
      if (edge.ref == kEmpty) edge = {};
      // A ridge carries the iso reference 10 but survives because of its tag.
      if (edge.ref == kRidge) edge = {edge.a, edge.b, 10, 0, KT_RIDGE};
    }

    ASSERT_TRUE(ZEL5_deleteIsoEdges(&mesh));
    std::vector<int> places;
    for (int ia = 1; ia <= mesh.na; ++ia) {
      // The second end is 2j + 2, so half of it is the place the edge had at the start.
      places.push_back(mesh.edges[ia].b / 2);
      // Negative references of surviving edges come back positive.
      EXPECT_GT(mesh.edges[ia].ref, 0);
    }
    EXPECT_EQ(places, survivors);
    EXPECT_EQ(mesh.edges == nullptr, survivors.empty());
    for (int ip = 1; ip <= mesh.np; ++ip) {
      const int ref = refs[(ip - 1) / 2];
      // The ends of iso edges lose the required and corner tags, even when the edge is a ridge and
      // stays. Other points keep all three tags.
      EXPECT_EQ(mesh.points[ip].tag == KT_BDY, std::abs(ref) == 10 || ref == kRidge) << "point " << ip;
    }
  }
}

}  // namespace
}  // namespace zel::test
