/*
 * Triangulates boundaries and loose points with ZEL2D_zel2d2 and judges the result by counts,
 * areas and side lengths that are known beforehand. Domain scales the input and allocates the
 * adjacency, which has to happen before generate. After a success generate puts the given
 * coordinates back, so that the tests can compare with the original shape. The seed behind
 * swapClock is shared by the tests, and some of them run through many of its values.
 */
#include "2d/generate/generation.h"

#include <algorithm>
#include <random>

#include "2d/generate/enforcement.h"
#include "2d/store/free_lists.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/sides.h"
#include "common/metric/scaling.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// Lives at namespace scope because the lambda in swapClock captures nothing.
std::time_t seed = 0;

// A boundary, scaled and ready to be triangulated.
struct Domain : Model {
  explicit Domain(const Shape& given) : Model(given), shape(given) {
    swapClock = [](std::time_t*) { return seed; };
    EXPECT_TRUE(ZEL5_scaleMesh(mesh, met, nullptr));
    EXPECT_TRUE(allocateTable(*mesh, mesh->adja, adjacencyLength(mesh->ntmax), "adjacency"));
  }

  // A success is judged in the coordinates that were given.
  Outcome generate() const {
    const Outcome outcome = outcomeOf([&] { return ZEL2D_zel2d2(mesh, met); });
    // Mesh points are numbered from 1, so shape point n belongs to mesh point n + 1. After a
    // failure the scaled coordinates stay.
    for (size_t n = 0; outcome.result && n < shape.points.size(); ++n) store(shape.points[n], mesh->points[n + 1].c);
    EXPECT_EQ(defectOf(*mesh), "");
    return outcome;
  }

  Shape shape;
};

double areaInside(const Ring& ring) {
  double area = 0;
  // Sums signed triangles from the first corner. Those outside a hollow ring cancel, and fabs
  // makes a clockwise ring positive.
  for (size_t i = 2; i < ring.size(); ++i) area += orientation(ring[0], ring[i - 1], ring[i]) / 2;
  return std::fabs(area);
}

double lengthOf(const Ring& ring) {
  double length = 0;
  for (size_t i = 0; i < ring.size(); ++i) length += norm(ring[(i + 1) % ring.size()] - ring[i]);
  return length;
}

void expectFilled(const Ring& ring) {
  const Domain domain(boundary({ring}));
  const Outcome outcome = domain.generate();
  ASSERT_TRUE(outcome.result) << outcome.err;
  // A polygon of n corners with no point inside has n - 2 triangles however it is cut, so an extra
  // or lost point shows up here.
  EXPECT_EQ(countOf(usedTrias(*domain.mesh)), std::ssize(ring) - 2);
  EXPECT_NEAR(areaOf(*domain.mesh, 2), areaInside(ring), 1e-9 * areaInside(ring));
  EXPECT_NEAR(perimeterOf(*domain.mesh), lengthOf(ring), 1e-9 * lengthOf(ring));
}

// The linear map that takes the axes to x and y.
Ring mapped(Ring ring, Vec2 x, Vec2 y) {
  for (Vec2& p : ring) p = p.x * x + p.y * y;
  return ring;
}

Ring subdivided(const Ring& ring, const std::function<int(int)>& piecesOfSide) {
  Ring fine;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 along = ring[(i + 1) % ring.size()] - ring[i];
    // Includes the side's start and leaves its end to the next side, so no corner is repeated.
    for (int j = 0, pieces = piecesOfSide(i); j < pieces; ++j) fine.push_back(ring[i] + j * along / pieces);
  }
  return fine;
}

// Its sides are cut unevenly, so that few are Delaunay edges. All coordinates are whole numbers.
Ring comb(int teeth) {
  Ring ring{{0, 0}, {600.0 * teeth, 0}};
  for (int tooth = teeth; tooth-- > 0;) {
    const double x = 600.0 * tooth;
    ring.insert(ring.end(), {{x + 600, 4800}, {x + 60, 4800}, {x + 60, 600}, {x, 600}});
  }
  // Successive sides get 1, 3, 5, 2 and 4 pieces in turn. The side lengths are multiples of 60,
  // which these numbers divide.
  return subdivided(ring, [](int side) { return 1 + 2 * side % 5; });
}

Ring star(int n) {
  std::minstd_rand random;
  Ring ring = circle(n);
  // Only the radius varies, from 200 to 999, while the angles keep their order, so the ring cannot
  // cross itself. The default-seeded generator gives the same star in each run.
  for (Vec2& p : ring) p = (200 + random() % 800) * p;
  return ring;
}

Shape with(Shape shape, const Ring& points, const std::vector<Shape::Edge>& edges) {
  shape.points.insert(shape.points.end(), points.begin(), points.end());
  shape.edges.insert(shape.edges.end(), edges.begin(), edges.end());
  return shape;
}

// One long edge between two rows of n points, inside a frame.
Shape corridor(int n) {
  Ring points{{1, 1}, {2, 1}};
  for (int i = 0; i < n; ++i) points.insert(points.end(), {{1 + (i + 0.4) / n, 1.0001}, {1 + (i + 0.6) / n, 0.9999}});
  // The frame takes points 1 to 4, so the long edge is 5-6. The rows lie 0.0001 above and below
  // it.
  return with(boundary({rectangle(3, 2)}), points, {{5, 6}});
}

TEST(Generation, FillsAwkwardPolygonsForAnySeed) {
  const std::pair<const char*, Ring> cases[] = {
      {"comb", comb(7)},
      {"slanted comb", mapped(comb(7), {3, 1}, {-1, 2})},
      {"clockwise comb", mapped(comb(7), {0, 1}, {1, 0})},
      {"star", star(100)},
      {"squashed star", mapped(star(100), {1, 0.3}, {0, 1e-5})},
  };
  for (const auto& [name, ring] : cases) {
    for (seed = 0; seed < 10; ++seed) {
      SCOPED_TRACE(testing::Message() << name << ", seed " << seed);
      expectFilled(ring);
    }
  }
}

// Rounding makes the points of a slanted line look like triangles, and the swaps would build some of them.
TEST(Generation, MakesNoFlatTriangleOnALattice) {
  std::minstd_rand random;
  for (seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    Ring ring;
    // The lower row stays within 0 to 2 and the upper one within 3 to 5, so they never meet. The
    // map then takes (x, y) to (x + 7y, y), which keeps whole numbers whole.
    for (int x = 0; x < 14; ++x) ring.push_back({1.0 * x, 0.0 + random() % 3});
    for (int x = 13; x >= 0; --x) ring.push_back({1.0 * x, 3.0 + random() % 3});
    expectFilled(mapped(ring, {1, 0}, {7, 1}));
  }
}

TEST(Generation, FillsLongSmoothBoundaries) {
  const std::pair<const char*, Ring> cases[] = {
      {"circle", circle(2000)},
      {"ellipse", mapped(circle(6000), {2, 0}, {0, 1})},
      {"slanted rectangle", mapped(rectangle(2, 1, 1500), {3, 1}, {-1, 3})},
      {"corners of huge balls", subdivided(rectangle(1, 1), [](int side) { return side == 0 ? 3000 : 1; })},
  };
  for (const auto& [name, ring] : cases) {
    SCOPED_TRACE(name);
    expectFilled(ring);
  }
}

TEST(Generation, ReachesTheCentreOfALongCircle) {
  const Domain domain(with(boundary({circle(3000)}), {{0, 0}}, {}));
  ASSERT_TRUE(domain.generate().result);
  // One inner point adds two triangles to the 2998 of the bare polygon.
  EXPECT_EQ(countOf(usedTrias(*domain.mesh)), 3000);
}

TEST(Generation, EnforcesAnEdgeThroughHundredsOfTriangles) {
  const Domain domain(corridor(200));
  ASSERT_TRUE(domain.generate().result);
  EXPECT_TRUE(hasSide(*domain.mesh, 5, 6));
}

TEST(Generation, GivesLoosePointsTheirDelaunayTriangulation) {
  const Domain domain({.points = star(200)});
  ASSERT_TRUE(domain.generate().result);
  const ZEL5_Mesh& mesh = *domain.mesh;
  EXPECT_EQ(countOf(usedPoints(mesh)), 200);
  EXPECT_EQ(eulerCharacteristicOf(mesh), 1);
  EXPECT_EQ(areaOf(mesh, 0), areaOf(mesh));
  for (const int k : usedTrias(mesh)) {
    for (const int ip : usedPoints(mesh)) {
      const auto from = [&](int i) { return position(mesh, mesh.trias[k].v[i]) - position(mesh, ip); };
      double inCircle = 0;
      // The sum is the in-circle determinant, positive when ip lies strictly inside the circle of
      // an anticlockwise triangle. For the triangle's own corners it is exactly 0.
      for (int i = 0; i < 3; ++i) inCircle += squaredNorm(from(i)) * cross(from(triNext[i]), from(triPrev[i]));
      ASSERT_LE(inCircle, 0) << k << " " << ip;
    }
  }
}

TEST(Generation, NumbersAndSelectsSubdomains) {
  const Shape nested = boundary({rectangle(4, 4), circle(4, 1, {2, 2})});
  const Domain all(nested);
  all.mesh->params.verbosity = 1;
  EXPECT_THAT(all.generate().out, HasSubstr("            2 sub-domains\n"));
  // The square of area 16 contains a diamond of area 2, which leaves 14. Sum and product together
  // accept either numbering of the two.
  EXPECT_NEAR(areaOf(*all.mesh, 2) + areaOf(*all.mesh, 3), 14 + 2, 1e-12);
  EXPECT_NEAR(areaOf(*all.mesh, 2) * areaOf(*all.mesh, 3), 14 * 2, 1e-12);
  EXPECT_EQ(all.mesh->trias[*usedTrias(*all.mesh)].ref, 2);

  for (const int nsd : {1, 2, 3}) {
    const Domain one(nested);
    one.mesh->params.nsd = nsd;
    // There is no third subdomain, so nsd = 3 fails and must leave no area at all.
    EXPECT_EQ(one.generate().result, nsd != 3);
    EXPECT_EQ(areaOf(*one.mesh), areaOf(*all.mesh, nsd + 1));
    EXPECT_EQ(areaOf(*one.mesh, nsd), areaOf(*one.mesh));
  }

  const Domain open({.points = rectangle(1, 1), .edges = {{1, 2}, {2, 3}}});
  ASSERT_TRUE(open.generate().result);
  EXPECT_EQ(areaOf(*open.mesh, 1), 1);
}

TEST(Generation, RefusesInvalidInputAndSaysWhy) {
  const Shape square = boundary({rectangle(7, 7)});
  // The square's corners and sides take numbers 1 to 4, so added points and edges start at 5. The
  // rows cover an edge through a vertex, a point on a side, two crossing edges, an edge without
  // length, a repeated corner, too long a walk and points on one line.
  const struct {
    Shape shape;
    const char* message;
  } cases[] = {
      {with(square, {{1, 1}, {4, 2}, {7, 3}}, {{5, 7}}), "unexpected failure"},
      {with(square, {{3, 0}}, {}), "edge 1 (1 2) is missing"},
      {with(square, {{1, 3}, {6, 3}, {3, 2}, {3, 4}}, {{7, 8}, {5, 6}}), "edge 5 (7 8) is missing"},
      {with(square, {}, {{3, 3}}), "edge 5 (3 3) is missing"},
      {with(square, {{7, 7}}, {}), "1 point(s) not inserted"},
      {corridor(600), "intersecting too many triangles (1200)"},
      {{.points = {{0, 0}, {1, 1}, {2, 2}}, .edges = {{1, 2}, {2, 3}}}, "no triangle is left"},
  };
  for (const auto& [shape, message] : cases) {
    SCOPED_TRACE(message);
    const Outcome outcome = Domain(shape).generate();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
}

TEST(Generation, IgnoresRepeatedEdgesAndWhatAnEarlierRunLeft) {
  const Ring ring = comb(3);
  const int spare = std::ssize(ring) + 1;
  const Domain domain(with(boundary({ring}), {{10, 10}, {20, 10}, {30, 10}}, {{1, 2}, {3, 2}}));
  ZEL5_Mesh& mesh = *domain.mesh;
  // Releases the three loose points out of order, so that the free slots are not chained by
  // number.
  for (const int ip : {spare + 1, spare, spare + 2}) ZEL2D_releasePoint(&mesh, ip);
  // These leftovers in the edges and points would mislead a run that trusted them.
  for (const int ia : usedEdges(mesh)) mesh.edges[ia].origin = -1;
  for (const int ip : usedPoints(mesh)) mesh.points[ip].count = mesh.points[ip].stamp = mesh.points[ip].passMark = 9;

  ASSERT_TRUE(domain.generate().result);
  EXPECT_EQ(countOf(usedPoints(mesh)), std::ssize(ring));
  EXPECT_EQ(areaOf(mesh), areaInside(ring));
  for (const int ip : usedPoints(mesh)) EXPECT_EQ(mesh.points[ip].count, 0);
}

TEST(Generation, LeavesAValidTriangulationWhenMemoryRunsOut) {
  int failures = 0;
  // Raises the budget until generation succeeds: 0, 100, 212, 338 and so on. Each round that fails
  // counts once.
  for (size_t budget = 0;; budget += 100 + budget / 8, ++failures) {
    const Domain domain(boundary({star(20)}));
    domain.setScalars(domain.met, [](Vec2) { return 1.0; });
    domain.dropSpareCapacity();
    domain.limitBudget(budget);
    if (domain.generate().result) break;
    // Either the box is whole, or it has left no trace.
    const bool hasBox = domain.mesh->nt > 0;
    // The box adds four points to the star's 20. A connected triangulation without holes has
    // characteristic 1, an empty mesh 0.
    EXPECT_EQ(domain.mesh->np, hasBox ? 24 : 20) << budget;
    EXPECT_EQ(eulerCharacteristicOf(*domain.mesh), hasBox ? 1 : 0) << budget;
    ASSERT_LT(budget, 100000);
  }
  // Makes sure that memory ran out at many budgets and not just at the first.
  EXPECT_GT(failures, 10);
}

}  // namespace
}  // namespace zel::test
