/*
 * Exercises the mesh analysis, which tags sides and points, finds corners and computes normals,
 * and the regularisation that then smooths normals and positions. A typical test builds a small
 * shape, sets parameters or tags, runs ZEL2D_analyseMesh and compares the result. Settings must
 * precede the run that reads them, and normals can be smoothed only once it has produced them.
 * Entries of shape.points count from 0 but mesh points from 1, so shape.points[4] becomes mesh
 * point 5.
 */
#include "2d/topology/analysis.h"

#include "2d/topology/consistency.h"
#include "2d/topology/normals.h"
#include "2d/topology/packing.h"
#include "common/core/side_tags.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// kOuter belongs to sides with one triangle, kInner to sides between two references. kForRun marks
// what is frozen for a run; a KT_REQUIRED set by the caller comes without KT_NOSURF, which tells
// the two apart.
constexpr int kOuter = KT_RIDGE | KT_BDY, kInner = KT_REFERENCE | KT_BDY, kForRun = KT_REQUIRED | KT_NOSURF;

int leftOrRight(Vec2 at) { return at.x < 0.5 ? 1 : 2; }

Shape withEdges(Shape shape, const std::vector<Shape::Edge>& edges) {
  shape.edges = edges;
  return shape;
}

// Two fans that touch in point 1; the first is nearly flat there.
Shape bowTie() {
  // The first fan opens from (1, 0) to (-1, 0.1), a turn of about 6 degrees, so its angle makes no
  // corner.
  return {.points = {{0, 0}, {1, 0}, {0, 1}, {-1, 0.1}, {-0.2, -1}, {0.2, -1}},
          .trias = {{{1, 2, 3}}, {{1, 3, 4}}, {{1, 5, 6}}}};
}

TEST(Analysis, ClassifiesThePoints) {
  using Prepare = void (*)(ZEL5_Mesh&);
  const Prepare plain = [](ZEL5_Mesh&) {};
  const Prepare open = [](ZEL5_Mesh& mesh) { mesh.params.opnbdy = 1; };
  const Prepare frozen = [](ZEL5_Mesh& mesh) { mesh.params.nosurf = 1; };
  // Tags are compared exactly, so a surplus bit fails too. A rim point of fan(9) turns by 360 / 9
  // = 40 degrees and stays smooth, one of fan(7) by about 51 and becomes a corner. References 3
  // and -3 count as equal. At the junction two outer sides and one interface side meet, which
  // makes the point non-manifold.
  const struct {
    const char* what;
    Shape shape;
    Prepare prepare;
    int ip, tag;
  } cases[] = {
      {"inside", grid(2), plain, 5, 0},
      {"straight", grid(2), plain, 2, kOuter},
      {"right angle", grid(2), plain, 1, kOuter | KT_CORNER},
      {"no detection", grid(2), [](ZEL5_Mesh& mesh) { mesh.params.angleCos = -1; }, 1, kOuter},
      {"turn of 40 degrees", fan(9), plain, 2, kOuter},
      {"turn of 51 degrees", fan(7), plain, 2, kOuter | KT_CORNER},
      {"interface", grid(2, leftOrRight), plain, 5, kInner},
      {"junction", grid(2, leftOrRight), plain, 2, kOuter | kInner | KT_NONMANIFOLD},
      {"opposite references", grid(2, [](Vec2 at) { return at.x < 0.5 ? 3 : -3; }), plain, 5, 0},
      {"change of reference", withEdges(grid(2), {{1, 2, 4}}), plain, 2, kOuter | kInner | KT_REQUIRED},
      {"edge inside a reference", withEdges(grid(2), {{2, 5}}), plain, 5, 0},
      {"end of an open curve", withEdges(grid(2), {{2, 5}}), open, 5, kInner | KT_CORNER | KT_REQUIRED},
      {"frozen boundary", grid(2), frozen, 2, kOuter | kForRun},
      {"frozen interface", grid(2, leftOrRight), frozen, 5, kInner | kForRun},
      {"required on a frozen interface", grid(2, leftOrRight),
       [](ZEL5_Mesh& mesh) { mesh.params.nosurf = 1, mesh.points[5].tag = KT_REQUIRED; }, 5, kInner | KT_REQUIRED},
      {"touching fans", bowTie(), plain, 1, kOuter | KT_NONMANIFOLD},
      {"fan that touches a quadrilateral",
       {.points = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {0, -2}, {1, -1}},
        .trias = {{{1, 2, 3}}, {{1, 3, 4}}},
        .quads = {{{1, 5, 6, 7}}}},
       plain,
       1,
       kOuter | KT_REQUIRED | KT_NOSURF},
  };
  for (const auto& [what, shape, prepare, ip, tag] : cases) {
    const Model model(shape);
    prepare(*model.mesh);
    ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh)) << what;
    EXPECT_EQ(model.mesh->points[ip].tag, tag) << what;
    EXPECT_TRUE(ZEL5_zel2dChkmsh(model.mesh, 0, 1)) << what;
  }
}

TEST(Analysis, ReportsWhatItFound) {
  const Model model(grid(2, leftOrRight));
  model.mesh->params.verbosity = 5;
  // The 10 tagged sides are 8 outer ones and 2 on x = 0.5. The non-manifold points are 2 and 8,
  // where that interface meets the outline.
  EXPECT_EQ(capture([&] { ZEL2D_analyseMesh(model.mesh); }).out,
            "     Connected component or subdomains: 2 \n"
            "     Tagged edges: 10,  ridges: 8,  refs: 2\n"
            "     4 corners, 0 singular points and 2 non manifold points detected\n"
            "     6 calculated normal vectors\n");
}

TEST(Analysis, FreezesWhatTrianglesShareWithQuadrilaterals) {
  const Model model({.points = grid(2).points, .trias = {{{1, 2, 5}}, {{1, 5, 4}}}, .quads = {{{4, 5, 8, 7}}}});
  ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh));
  // Side 0 joins points 5 and 4, which the quadrilateral shares. Both copies are frozen, but the
  // ridge bit is on the triangle's copy alone.
  EXPECT_EQ(model.mesh->trias[2].tag[0], kOuter | kForRun);
  EXPECT_EQ(model.mesh->quads[1].tag[0], KT_BDY | kForRun);
  EXPECT_TRUE(isRequired(model.mesh->points[4]));
  EXPECT_EQ(model.mesh->adjq, nullptr);
}

TEST(Analysis, ASecondRunFollowsNewReferences) {
  const Model model(grid(4, leftOrRight));
  ZEL5_Mesh& mesh = *model.mesh;
  ASSERT_TRUE(ZEL2D_analyseMesh(&mesh) && ZEL2D_pack(&mesh, nullptr, nullptr));

  // The first 16 of 32 triangles fill the lower half, so the interface turns from x = 0.5 to y =
  // 0.5: point 8 at (0.5, 0.25) leaves it and point 14 at (0.75, 0.5) joins it.
  for (int k = 1; k <= mesh.nt; ++k) mesh.trias[k].ref = k <= mesh.nt / 2;
  mesh.params.tagsAssigned = 0;
  ASSERT_TRUE(ZEL2D_analyseMesh(&mesh));
  EXPECT_EQ(mesh.points[8].tag, 0) << "on the old interface";
  EXPECT_EQ(mesh.points[14].tag, kInner) << "on the new one";
  EXPECT_TRUE(ZEL5_zel2dChkmsh(&mesh, 1, 1));
}

TEST(Normals, PointOutOfTheDomainAndToOneSideOfAnInterface) {
  const Model disc(fan(24));
  disc.mesh->params.nreg = 1;
  ASSERT_TRUE(ZEL2D_analyseMesh(disc.mesh));
  // The rim is a unit circle about the origin, so the outward normal at a point equals its
  // position.
  for (int ip = 2; ip <= 25; ++ip) EXPECT_LT(norm(normalAt(disc.mesh->points[ip]) - position(*disc.mesh, ip)), 1e-12);

  const Model halves(grid(4, leftOrRight));
  ASSERT_TRUE(ZEL2D_analyseMesh(halves.mesh));
  const ZEL5_MeshPoint* points = halves.mesh->points;
  // Either sign is right on an interface, but the normal must not flip between points 8, 13 and
  // 18.
  EXPECT_EQ(std::abs(points[8].n[0]), 1);
  for (const int ip : {13, 18}) EXPECT_EQ(points[ip].n[0], points[8].n[0]);
}

TEST(Normals, OneReferenceIsTreatedAlone) {
  const Model model(withEdges(grid(2), {{1, 2, 10}, {2, 3, 10}}));
  ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh));
  ZEL5_MeshPoint* points = model.mesh->points;
  // The call below is limited to reference 10, which the bottom sides carry, so point 2 regains
  // its normal and point 8 on top keeps zero.
  points[2].n[1] = points[8].n[1] = 0;
  ASSERT_TRUE(ZEL2D_norver(model.mesh, 10));
  EXPECT_EQ(std::pair(points[2].n[1], points[8].n[1]), std::pair(-1.0, 0.0));

  // Both points now turn by 90 degrees, yet only point 2 lies on sides of reference 10.
  points[2].c[1] = -0.5;
  points[8].c[1] = 1.5;
  ASSERT_TRUE(ZEL2D_detectSingul(model.mesh, 10));
  EXPECT_TRUE(isSingular(points[2]));
  EXPECT_FALSE(isSingular(points[8]));
}

TEST(Normals, ASideOfNoLengthFailsTheAnalysis) {
  Shape shape = fan(24);
  // Mesh points 2 and 3 coincide, so the side between them has no direction to take a normal from.
  shape.points[2] = shape.points[1];
  const Model model(shape);
  const Outcome outcome = outcomeOf([&] { return ZEL2D_analyseMesh(model.mesh); });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_THAT(outcome.err, HasSubstr("Null edge length"));
  EXPECT_THAT(outcome.err, HasSubstr("normal vector at vertex 2.\n\n  ## Problem in calculating normal vectors."));
}

TEST(Regularisation, SmoothsACurveButLeavesPinnedPoints) {
  Shape shape = grid(8);
  // Raises mesh points 4 and 7. With a spacing of 0.125 the line turns there by about 18 degrees,
  // too little for a corner that would be pinned.
  for (int i = 1; i < 8; ++i) shape.points[i].y = i % 3 == 0 ? 0.02 : 0;
  const auto roughness = [](const ZEL5_Mesh& mesh, auto valueAt) {
    double sum = 0;
    for (int ip = 2; ip < 8; ++ip) sum += norm(valueAt(mesh.points[ip + 1]) - valueAt(mesh.points[ip]));
    return sum;
  };
  const auto height = [](const ZEL5_MeshPoint& point) { return Vec2{0, point.c[1]}; };
  const Model model(shape);
  ZEL5_Mesh& mesh = *model.mesh;
  mesh.points[2].tag = KT_REQUIRED;
  ASSERT_TRUE(ZEL2D_analyseMesh(&mesh));
  const double ofNormals = roughness(mesh, normalAt), ofHeights = roughness(mesh, height);

  ASSERT_TRUE(ZEL2D_regnor(&mesh) && ZEL2D_regver(&mesh));
  EXPECT_LT(roughness(mesh, normalAt), 0.5 * ofNormals);
  EXPECT_LT(roughness(mesh, height), 0.5 * ofHeights);
  EXPECT_EQ(mesh.points[2].c[1], 0);
  for (int ip = 2; ip <= 8; ++ip) EXPECT_NEAR(norm(normalAt(mesh.points[ip])), 1, 1e-12);
}

TEST(Regularisation, NeverInvertsATriangle) {
  Shape shape = grid(8);
  shape.points[4].y = -0.04;
  // Point 14 hangs 0.005 above point 5. Smoothing draws point 5 up towards its neighbours at
  // height 0, and an unchecked step could carry it past point 14.
  shape.points[13].y = -0.035;
  shape.points[12].y = shape.points[14].y = 0.01;
  const Model model(shape);
  ASSERT_EQ(defectOf(*model.mesh), "");
  model.mesh->params.xreg = 1;
  ASSERT_TRUE(ZEL2D_analyseMesh(model.mesh));
  // Some movement is demanded, or leaving the point where it was would pass as well.
  EXPECT_GT(model.mesh->points[5].c[1], -0.04);
  EXPECT_EQ(defectOf(*model.mesh), "");
}

TEST(Regularisation, BisectionKeepsTheLargestFractionFound) {
  const Model model({.points = {{0, 0}, {1, 0}, {0, 1}}, .trias = {{{1, 2, 3}}}});
  // Point 3 starts at (0, 1) and both targets lie beyond the base y = 0. Towards -0.5 the triangle
  // stays valid below the fraction 2/3: the bisection accepts 1/2, rejects 3/4, accepts 5/8,
  // rejects 11/16 and accepts 21/32. Towards -40 the bound is 1/41, less than the smallest step of
  // 1/32, so nothing is found.
  double near[2] = {0, -0.5}, far[2] = {0, -40};
  EXPECT_EQ(ZEL2D_bisectRegver(model.mesh, &model.mesh->trias[1], 3, near), 1);
  EXPECT_EQ(near[1], 1 - 1.5 * 21 / 32);
  EXPECT_EQ(ZEL2D_bisectRegver(model.mesh, &model.mesh->trias[1], 3, far), 0);
}

}  // namespace
}  // namespace zel::test
