/*
 * Checks and measures meshes independently of the library's own adjacency. Most functions start
 * from sidesOf, which maps each directed side of the triangles in use to the code 3 * k + i for
 * side i of triangle k. Neighbours that are oriented alike run along their common side in opposite
 * directions, so looking up the reversed pair finds the neighbour, and its absence marks the
 * border. Undirected sides are stored with the smaller vertex first.
 */
#include "support/validity.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zel::test {
namespace {

using DirectedSide = std::pair<int, int>;

std::vector<int> trianglesOf(const ZEL5_Mesh& mesh) {
  std::vector<int> triangles;
  for (int k = 1; k <= mesh.nt; ++k) {
    // A record whose first vertex is not positive is an unused one.
    if (mesh.trias[k].v[0] > 0) triangles.push_back(k);
  }
  return triangles;
}

// Side i lies opposite vertex i and keeps the direction of the triangle.
DirectedSide sideOf(const ZEL5_Mesh& mesh, int k, int i) {
  return {mesh.trias[k].v[(i + 1) % 3], mesh.trias[k].v[(i + 2) % 3]};
}

// For each directed side, 3 * k + i of the first triangle that has it.
std::map<DirectedSide, int> sidesOf(const ZEL5_Mesh& mesh) {
  std::map<DirectedSide, int> sides;
  for (const int k : trianglesOf(mesh)) {
    // emplace keeps the first entry for a repeated side. Side 2 of triangle 5 has the code 17,
    // from which 17 / 3 gives the triangle back.
    for (int i = 0; i < 3; ++i) sides.emplace(sideOf(mesh, k, i), 3 * k + i);
  }
  return sides;
}

// Positive when the vertices run counter-clockwise.
double signedArea(const ZEL5_Mesh& mesh, int k) {
  const int* v = mesh.trias[k].v;
  const double *a = mesh.points[v[0]].c, *b = mesh.points[v[1]].c, *c = mesh.points[v[2]].c;
  return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
}

const char* defectOfTriangle(const ZEL5_Mesh& mesh, int k, const std::map<DirectedSide, int>& sides) {
  for (const int ip : mesh.trias[k].v) {
    // This has to pass before the area is computed, which uses the vertices as indices.
    if (ip < 1 || ip > mesh.np || mesh.points[ip].tag >= KT_REMOVED) return "has a vertex that is not in use";
  }
  // The negated comparison also catches an area that is not a number.
  if (!(signedArea(mesh, k) > 0)) return "is flat or inverted";
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = sideOf(mesh, k, i);
    // The map holds another triangle's code if an earlier triangle has the same side in the same
    // direction, so the later one is reported.
    if (sides.at({a, b}) != 3 * k + i) return "overlaps another";
    const auto opposite = sides.find({b, a});
    const int expected = opposite == sides.end() ? 0 : opposite->second;
    // The adjacency of triangle k starts at 3 * (k - 1) + 1 and uses the same codes, with 0 at the
    // border. A mesh without the table skips this check.
    if (mesh.adja && mesh.adja[3 * (k - 1) + 1 + i] != expected) return "has a wrong neighbour";
  }
  return nullptr;
}

}  // namespace

std::string defectOf(const ZEL5_Mesh& mesh) {
  const auto sides = sidesOf(mesh);
  for (const int k : trianglesOf(mesh)) {
    if (const char* defect = defectOfTriangle(mesh, k, sides)) return "triangle " + std::to_string(k) + " " + defect;
  }
  return "";
}

double areaOf(const ZEL5_Mesh& mesh, std::optional<int> ref) {
  double area = 0;
  for (const int k : trianglesOf(mesh)) {
    if (!ref || mesh.trias[k].ref == *ref) area += signedArea(mesh, k);
  }
  return area;
}

double perimeterOf(const ZEL5_Mesh& mesh) {
  const auto sides = sidesOf(mesh);
  double length = 0;
  for (const auto& [side, code] : sides) {
    const double *a = mesh.points[side.first].c, *b = mesh.points[side.second].c;
    // A side without its reverse belongs to one triangle, so inner sides add nothing.
    if (!sides.contains({side.second, side.first})) length += std::hypot(b[0] - a[0], b[1] - a[1]);
  }
  return length;
}

// Counts vertices minus edges plus triangles, leaving out points that no triangle uses. The square
// of two triangles gives 4 - 5 + 2 = 1; a hole lowers the result by 1.
int eulerCharacteristicOf(const ZEL5_Mesh& mesh) {
  std::set<int> vertices;
  std::set<std::pair<int, int>> edges;
  for (const auto& [side, code] : sidesOf(mesh)) {
    vertices.insert(side.first);
    edges.insert(std::minmax(side.first, side.second));
  }
  return std::ssize(vertices) - std::ssize(edges) + std::ssize(trianglesOf(mesh));
}

Sides edgesOf(const ZEL5_Mesh& mesh, int ref) {
  Sides edges;
  for (int ia = 1; ia <= mesh.na; ++ia) {
    const ZEL5_MeshEdge& edge = mesh.edges[ia];
    if (edge.a != 0 && edge.ref == ref) edges.insert(std::minmax(edge.a, edge.b));
  }
  return edges;
}

Sides sidesBetween(const ZEL5_Mesh& mesh, int ref, int otherRef) {
  const auto sides = sidesOf(mesh);
  Sides between;
  for (const auto& [side, code] : sides) {
    const auto opposite = sides.find({side.second, side.first});
    // The triangle holding the side must have ref and the one across it otherRef. Border sides
    // have no opposite and drop out.
    if (opposite != sides.end() && mesh.trias[code / 3].ref == ref &&
        mesh.trias[opposite->second / 3].ref == otherRef) {
      between.insert(std::minmax(side.first, side.second));
    }
  }
  return between;
}

std::map<int, int> edgesMeetingAt(const ZEL5_Mesh& mesh, int ref) {
  std::map<int, int> meeting;
  for (const auto& [a, b] : edgesOf(mesh, ref)) {
    ++meeting[a];
    ++meeting[b];
  }
  return meeting;
}

namespace {

// The triangles round one point, in fans: those that a side at the point joins are in one fan.
class Fans {
 public:
  explicit Fans(std::vector<int> triangles) : triangles_(std::move(triangles)), parent_(triangles_.size()) {
    // Each triangle starts as a fan of its own, being its own parent.
    for (size_t t = 0; t < parent_.size(); ++t) parent_[t] = t;
  }

  size_t size() const { return triangles_.size(); }
  int triangle(size_t t) const { return triangles_[t]; }
  void join(size_t t, size_t u) { parent_[root(t)] = root(u); }
  // Follows the parents up to the fan's representative, shortening the path on the way; this is
  // why it cannot be const.
  size_t root(size_t t) {
    while (parent_[t] != t) t = parent_[t] = parent_[parent_[t]];
    return t;
  }

 private:
  std::vector<int> triangles_;
  std::vector<size_t> parent_;
};

// The fan of each side at the point, by the far end of the side.
std::map<int, size_t> fansOfSidesAt(const ZEL5_Mesh& mesh, int ip, Fans& fans) {
  std::map<int, size_t> fanOf;
  for (size_t t = 0; t < fans.size(); ++t) {
    for (const int far : mesh.trias[fans.triangle(t)].v) {
      if (far == ip) continue;
      // The second triangle with the same far end shares that side, so the two fans become one.
      if (const auto [at, isNew] = fanOf.emplace(far, t); !isNew) fans.join(t, at->second);
    }
  }
  // Later joins may have changed the representatives, so they are looked up again at the end.
  for (auto& [far, t] : fanOf) t = fans.root(t);
  return fanOf;
}

}  // namespace

// Gives, for each vertex, the largest number of the listed sides found within a single fan. Where
// two fans touch in just one point and each has two listed sides, the result is 2, although four
// sides meet there.
std::map<int, int> sidesMeetingInOneFan(const ZEL5_Mesh& mesh, const Sides& sides) {
  std::map<int, std::vector<int>> trianglesAt;
  for (const int k : trianglesOf(mesh)) {
    for (const int ip : mesh.trias[k].v) trianglesAt[ip].push_back(k);
  }
  std::map<int, int> most;
  for (auto& [ip, triangles] : trianglesAt) {
    Fans fans(std::move(triangles));
    const std::map<int, size_t> fanOf = fansOfSidesAt(mesh, ip, fans);
    std::map<size_t, int> count;
    // Adding false still creates the entry, so a vertex without listed sides is reported with 0.
    for (const auto& [far, fan] : fanOf) count[fan] += sides.contains(std::minmax(ip, far));
    for (const auto& [fan, n] : count) most[ip] = std::max(most[ip], n);
  }
  return most;
}

bool hasSide(const ZEL5_Mesh& mesh, int a, int b) {
  for (const int k : trianglesOf(mesh)) {
    for (int i = 0; i < 3; ++i) {
      if (const DirectedSide side = sideOf(mesh, k, i); side == DirectedSide{a, b} || side == DirectedSide{b, a}) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace zel::test
