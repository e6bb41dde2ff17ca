/*
 * Inserts a point in two steps that share a list of triangles and the mesh's stamp. ZEL2D_cavity
 * spreads from one triangle through its neighbours by the circumcircle test, then lets
 * ZEL2D_cavity_shrink drop those whose outer sides the point does not see. ZEL2D_delone reads the
 * rim off the stamps, stands a triangle on each rim side and joins these to each other through a
 * hash of the spokes.
 */
#include "2d/generate/delaunay.h"

#include <cmath>
#include <optional>
#include <span>

#include "2d/operators/insertion.h"
#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "2d/topology/anchors.h"
#include "2d/topology/quality.h"
#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

constexpr const char* kKernel = "ZEL2D_delone";

constexpr double kParallel = 1e-12;
constexpr double kOnCircle = 1.000000000000001;
constexpr double kVeryBadQuality = 1e-15;
constexpr int kMaxRim = 3071;

struct Circle {
  Vec2 centre;
  double squaredRadius;
};

// The points x with dot(normal, x) = offset.
struct Line {
  Vec2 normal;
  double offset;
};

Line bisector(Vec2 a, Vec2 b) {
  const Vec2 normal = normalised(b - a, 0.0);
  return {normal, 0.5 * dot(normal, b + a)};
}

// Intersects the bisectors of p0p2 and p1p2 by Cramer's rule. For (2, 0), (0, 2) and (0, 0) both
// offsets are -1 and det is 1, so the centre is (1, 1) and the squared radius 2.
std::optional<Circle> circumcircle(Vec2 p0, Vec2 p1, Vec2 p2) {
  const auto [u1, d1] = bisector(p0, p2);
  const auto [u2, d2] = bisector(p1, p2);
  const double det = cross(u1, u2);
  // The normals have unit length, so det is the sine of the angle at p2 up to its sign, and the
  // bound holds for triangles of any size.
  if (std::fabs(det) < kParallel) return std::nullopt;
  const Vec2 centre = Vec2{u2.y * d1 - u1.y * d2, u1.x * d2 - u2.x * d1} / det;
  return Circle{centre, squaredNorm(centre - p0)};
}

// A flat triangle has no circle and so fails the test. The factor just above 1 takes in a point
// that rounding puts a hair outside.
bool isInCircumcircle(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, Vec2 p) {
  const auto circle = circumcircle(position(mesh, tria.v[0]), position(mesh, tria.v[1]), position(mesh, tria.v[2]));
  return circle && squaredNorm(p - circle->centre) <= kOnCircle * circle->squaredRadius;
}

// Whether side i of a member of the cavity bounds it.
bool isOnRim(const ZEL5_Mesh& mesh, int k, int i) {
  return !hasNeighbour(mesh, k, i) || mesh.trias[neighbour(mesh, k, i)].stamp != mesh.stamp;
}

// Sides shared with another member are skipped. Once a member is dropped they become rim, so an
// earlier answer may no longer hold.
bool seesRimOf(const ZEL5_Mesh& mesh, int ip, int k) {
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = endsOf(mesh.trias[k], i);
    if (isOnRim(mesh, k, i) && orientation(mesh, a, b, ip) < kLeastInsertedArea) return false;
  }
  return true;
}

// The number of sides on the rim; 0 when the fan would lose a vertex, one that is not on the rim.
int countRim(ZEL5_Mesh& mesh, std::span<const int> cavity) {
  const auto forEachVertex = [&](auto action) {
    for (const int k : cavity) {
      for (const int ip : mesh.trias[k].v) action(mesh.points[ip]);
    }
  };
  const auto unmark = [](ZEL5_MeshPoint& point) { point.passMark = 0; };

  forEachVertex(unmark);
  int sides = 0;
  for (const int k : cavity) {
    for (int i = 0; i < 3; ++i) {
      if (!isOnRim(mesh, k, i)) continue;
      const auto [a, b] = endsOf(mesh.trias[k], i);
      mesh.points[a].passMark = mesh.points[b].passMark = 1;
      ++sides;
    }
  }
  // One unmarked vertex turns the count to 0 for good. Two triangles with a common side give 4
  // sides and mark all 4 vertices, but a vertex whose whole ring is in the cavity stays unmarked.
  forEachVertex([&](const ZEL5_MeshPoint& point) { sides = point.passMark ? sides : 0; });
  forEachVertex(unmark);
  return sides;
}

// Builds the triangle of the fan that stands on a side of the rim.
bool addToFan(ZEL5_Mesh& mesh, const ZEL5_Sol* met, EdgeHash& spokes, int ip, Local side) {
  const int k = ZEL2D_takeFreeTria(&mesh);
  ZEL5_MeshTriangle& tria = mesh.trias[k] = mesh.trias[side.k];
  tria.v[side.i] = ip;
  tria.quality = ZEL2D_quality_iso(&mesh, met, &tria);
  if (static Once once; tria.quality < kVeryBadQuality && once.first()) {
    printErr("  ## Warning: %s: creation of a very bad element.\n", kKernel);
  }

  // The outer neighbour now faces the fan, while the old triangle keeps its own link, which
  // isOnRim still needs.
  linkSides(mesh, codeOf(k, side.i), facing(mesh, side.k, side.i));
  for (int j = 0; j < 3; ++j) {
    if (j == side.i || ZEL2D_hashEdgeDelone(&mesh, spokes.get(), k, j)) continue;
    printErr("  ## Warning: %s: unable to update adjacency relationship (elt %d, edge %d).\n", kKernel,
             ZEL2D_packedTriaIndex(&mesh, k), j);
    return false;
  }
  // countRim has made sure that each vertex of the cavity is on the rim, so none stays anchored to
  // a triangle about to be released.
  anchorVertices(mesh, k);
  return true;
}

// All the memory that the fan needs: the table has room for every spoke, and so never has to grow.
bool reserveFan(ZEL5_Mesh& mesh, EdgeHash& spokes, int sides) {
  if (!spokes.create(sides, 3 * sides)) {
    reportWarning(kKernel, "unable to allocate hash table.\n");
    return false;
  }
  if (reserveTrias(mesh, sides, kKernel)) return true;
  reportError(kKernel, "unable to allocate a new element.\n");
  adviseLargerBudget();
  printExitProgram();
  return false;
}

}  // namespace

// ct holds x and y of each point in turn. When the result is 0, c and rad are left untouched.
int ZEL2D_circumcenter(const ZEL5_Mesh* /*mesh*/, const double* ct, double* c, double* rad) {
  const auto circle = circumcircle(toVec2(ct), toVec2(ct + 2), toVec2(ct + 4));
  if (!circle) return 0;
  store(circle->centre, c);
  *rad = circle->squaredRadius;
  return 1;
}

int ZEL2D_cavity(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int ip, int* list) {
  const Vec2 p = position(*mesh, ip);
  const int ref = mesh->trias[list[0]].ref;
  // A new stamp disowns the previous cavity at once. The first triangle joins without a circle
  // test.
  mesh->trias[list[0]].stamp = ++mesh->stamp;
  int count = 1;
  for (int j = 0; j < count; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int k = neighbour(*mesh, list[j], i);
      ZEL5_MeshTriangle& tria = mesh->trias[k];
      if (k == 0 || tria.stamp == mesh->stamp || tria.ref != ref || !isInCircumcircle(*mesh, tria, p)) continue;
      tria.stamp = mesh->stamp;
      list[count++] = k;
    }
    if (count > kMaxCavity) return -1;
  }
  return ZEL2D_cavity_shrink(mesh, ip, list, count, 1);
}

int ZEL2D_cavity_shrink(ZEL5_Mesh* mesh, int ip, int* list, int ilist, int lon) {
  if (!isUsed(mesh->points[ip])) return ilist;
  for (int j = ilist - 1; j >= 0; --j) {
    if (seesRimOf(*mesh, ip, list[j])) continue;
    // Any stamp but the mesh's puts the triangle outside, and the sides it shared with members
    // become rim.
    mesh->trias[list[j]].stamp = mesh->stamp - 1;
    list[j] = list[--ilist];
    if (ilist < lon) break;
    // With 5 triangles and a drop at j = 2, the last one moves to place 2, 4 are left and the scan
    // resumes at 3.
    j = ilist;  // the rim has changed: scan it all again
  }
  return ilist;
}

int ZEL2D_delone(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, const int* list, int ilist) {
  const std::span<const int> cavity(list, ilist);
  const int sides = countRim(*mesh, cavity);
  if (sides == 0 || sides > kMaxRim) return 0;
  EdgeHash spokes(*mesh);
  if (!reserveFan(*mesh, spokes, sides)) return -1;

  for (const int k : cavity) {
    for (int i = 0; i < 3; ++i) {
      if (isOnRim(*mesh, k, i) && !addToFan(*mesh, met, spokes, ip, {k, i})) return -1;
    }
  }
  // Released last, since addToFan copies these triangles and isOnRim reads their links.
  for (const int k : cavity) ZEL2D_releaseTria(mesh, k);
  return 1;
}

// A spoke is met twice, from the fan triangles on either side of it: the first call stores its
// code, the second finds that and links the two.
int ZEL2D_hashEdgeDelone(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int k, int i) {
  const auto [a, b] = endsOf(mesh->trias[k], i);
  if (const int twin = ZEL5_hashFind(hash, a, b)) {
    linkSides(*mesh, codeOf(k, i), twin);
    return 1;
  }
  if (ZEL5_hashEdge(mesh, hash, a, b, codeOf(k, i))) return 1;
  printOut("  # Error: %s: Unable to add edge %d %d within the hash table\n", __func__, ZEL2D_packedPointIndex(mesh, a),
           ZEL2D_packedPointIndex(mesh, b));
  return 0;
}
