/*
 * Checks the steps that insert a point into a Delaunay triangulation: the circumcircle, the cavity
 * of triangles whose circle holds the point, and the kernel that refills it. Insertion sets up the
 * mesh, the point and the adjacency that the cavity search walks through.
 */
#include "2d/generate/delaunay.h"

#include "2d/store/growth.h"
#include "common/core/entities.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// A triangulation, and a point to insert that lies in its triangle 1.
struct Insertion : Model {
  Insertion(const Shape& shape, Vec2 at) : Model(shape), ip(takePoint(*mesh, at, 0, {})) {
    EXPECT_TRUE(ZEL2D_hashTria(mesh));
  }
  int cavity() { return ZEL2D_cavity(mesh, met, ip, list.data()); }

  int ip;
  // The search starts from the first entry, triangle 1, which is why the point has to lie there.
  CavityList list{1};
};

// All its triangles have the same circumcircle.
Shape polygon(int triangles) {
  // A fan around point 1 with two more points than triangles. A point inside the common circle
  // draws in the whole fan, so the cavity's size is known exactly.
  Shape shape{.points = circle(triangles + 2)};
  for (int k = 1; k <= triangles; ++k) shape.trias.push_back({{1, k + 1, k + 2}});
  return shape;
}

Vec2 inFirstTriangle(const Shape& shape) { return (shape.points[0] + shape.points[1] + shape.points[2]) / 3; }

TEST(Delaunay, Circumcenter) {
  std::array<double, 2> centre{};
  double squaredRadius = 0;
  // The right angle is at (1, 1), so the centre is the middle of the hypotenuse of length 10: (4,
  // 5), with 25 as the squared radius.
  ASSERT_TRUE(ZEL2D_circumcenter(nullptr, std::array{1., 1., 7., 1., 1., 9.}.data(), centre.data(), &squaredRadius));
  EXPECT_NEAR(centre[0], 4, 1e-12);
  EXPECT_NEAR(centre[1], 5, 1e-12);
  EXPECT_NEAR(squaredRadius, 25, 1e-12);
  for (const auto& flat : {std::array{0., 0., 1., 1., 3., 3.}, std::array{0., 0., 1., 1., 0., 0.}}) {
    EXPECT_FALSE(ZEL2D_circumcenter(nullptr, flat.data(), centre.data(), &squaredRadius));
  }
}

TEST(Delaunay, CavityStopsAtReferencesBoundariesAndItsLimit) {
  const Shape largest = polygon(kMaxCavity), tooLarge = polygon(kMaxCavity + 1);
  const struct {
    const char* name;
    Shape shape;
    Vec2 at;
    int count;
  } cases[] = {
      {"one cell", grid(2), {0.3, 0.2}, 2},
      {"two references", grid(2, [](Vec2 p) { return p.x > p.y; }), {0.3, 0.2}, 1},
      {"on the boundary", grid(2), {0.25, 0}, 0},
      {"largest", largest, inFirstTriangle(largest), kMaxCavity},
      {"too large", tooLarge, inFirstTriangle(tooLarge), -1},
  };
  for (const auto& [name, shape, at, count] : cases) EXPECT_EQ(Insertion(shape, at).cavity(), count) << name;
}

TEST(Delaunay, KernelRefusesToSwallowAVertex) {
  Insertion insertion(fan(3), {0.1, 0.1});
  ASSERT_EQ(insertion.cavity(), 1);
  insertion.list = {1, 2, 3};
  // Stamps the triangles as a cavity search would, so that the kernel takes the handmade list for
  // a real cavity.
  for (const int k : usedTrias(*insertion.mesh)) insertion.mesh->trias[k].stamp = insertion.mesh->stamp;
  EXPECT_EQ(ZEL2D_delone(insertion.mesh, insertion.met, insertion.ip, insertion.list.data(), 3), 0);
  EXPECT_EQ(insertion.mesh->nt, 3);
  EXPECT_EQ(defectOf(*insertion.mesh), "");
}

}  // namespace
}  // namespace zel::test
