/*
 * Fills the tables of a mesh whose counts ZEL2D_Set_meshSize has announced, and sets or clears
 * tags on single records. Setters that take a position first check it against a Table built for
 * that kind of entity, and those that take vertex numbers check these against the points; only
 * then is a record written. Naming a point in an element or edge marks it as used. The order of
 * calls matters: points come before triangles, whose orientation is computed from the coordinates,
 * and vertex tags come after the coordinates, because storing a vertex may overwrite its tag.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>
#include <utility>

#include "2d/api/access.h"
#include "common/algebra/vec2.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "zel2d/mesh.h"

using namespace zel;

namespace {

// How the refusals speak of one kind of entity.
struct Words {
  const char *one, *many;              // when a position lies beyond the count
  const char *demand, *content;        // when no count is announced
  const char *slot = "", *slots = "";  // when a position lies beyond the capacity
  const char* lead = "\n";             // before those two errors
  const char* gap = "";                // before the advice on a position
};

constexpr Words kVertexWords{"vertex", "vertices", "you must set the number of points", "vertices", "point", "points"};
constexpr Words kTriaWords{.one = "triangle",
                           .many = "triangle",
                           .demand = "You must set the number of elements",
                           .content = "elements",
                           .slot = "element",
                           .slots = "element",
                           .lead = ""};
constexpr Words kQuadWords{.one = "quad",
                           .many = "quads",
                           .demand = "You must set the number of quadrilaterals",
                           .content = "elements",
                           .gap = "\n"};
constexpr Words kEdgeWords{"edge", "edge", "you must set the number of elements", "elements"};

// What a position is judged against. The words are held by reference, which is sound because they
// are constants that outlive any table.
struct Table {
  const Words& words;
  int count;
  // The default suits kinds without a capacity check: no int exceeds INT_MAX, so that branch is
  // never taken for quadrilaterals and edges.
  int capacity = INT_MAX;
};

// A missing table counts as empty here and in the next three functions, so that a position is
// refused before a null pointer could be indexed.
Table pointTable(const ZEL5_Mesh& mesh) { return {kVertexWords, mesh.points ? mesh.np : 0, mesh.npmax}; }
Table triaTable(const ZEL5_Mesh& mesh) { return {kTriaWords, mesh.trias ? mesh.nt : 0, mesh.ntmax}; }
Table quadTable(const ZEL5_Mesh& mesh) { return {kQuadWords, mesh.quads ? mesh.nq : 0}; }
Table edgeTable(const ZEL5_Mesh& mesh) { return {kEdgeWords, mesh.edges ? mesh.na : 0}; }

// The order of the cases picks the most helpful message, because a position beyond the capacity
// normally lies beyond the count too. With np = 10 and npmax = 100, position 0 is told that
// positions start at 1, 11 overflows the given number, and 101 gets the advice on memory.
bool isValidPosition(const char* routine, const Table& table, int pos) {
  const Words& words = table.words;
  if (table.count == 0) {
    printErr("%s  ## Error: %s: %s with the ZEL2D_Set_meshSize function before setting %s in mesh\n", words.lead,
             routine, words.demand, words.content);
  } else if (pos < 1) {
    reportError(routine, "attempt to set %s at position %d. Positions start at 1.\n", words.one, pos);
  } else if (pos > table.capacity) {
    printErr("%s  ## Error: %s: unable to allocate a new %s.\n    max number of %s: %d\n", words.lead, routine,
             words.slot, words.slots, table.capacity);
    adviseLargerBudget();
  } else if (pos > table.count) {
    reportError(routine, "attempt to set new %s at position %d. Overflow of the given number of %s: %d\n", words.one,
                pos, words.many, table.count);
    printErr("%s  ## Check the mesh size, its compactness or the position of the %s.\n", words.gap, words.one);
  }
  // The branches above only report; this test alone decides. With a count of 0 no position can
  // pass it.
  return pos >= 1 && pos <= table.count;
}

bool areVertices(const char* routine, const ZEL5_Mesh& mesh, std::span<const int> numbers) {
  const int np = pointTable(mesh).count;
  // Only the first bad number is reported. An empty list passes, and without points np is 0, so
  // that any number is refused.
  const auto stray = std::ranges::find_if(numbers, [np](int ip) { return ip < 1 || ip > np; });
  if (stray == numbers.end()) return true;
  reportError(routine, "vertex %d does not exist. Your vertices numbering goes from 1 to %d\n", *stray, np);
  return false;
}

// In a triangulation a point comes into use with the first element or edge that names it.
void storeVertex(const ZEL5_Mesh& mesh, ZEL5_MeshPoint& point, Vec2 at, int ref) {
  store(at, point.c);
  point.ref = ref;
  point.stamp = point.aux = 0;
  // With triangles announced the whole tag is replaced, corner and required bits included, and the
  // point counts as removed until something names it. Setting a vertex again after its triangles
  // therefore takes it out of use. Without triangles only the removed bit is cleared and the
  // others stay.
  point.tag = mesh.nt != 0 ? KT_REMOVED : point.tag & ~KT_REMOVED;
}

// Zero coordinates stand for a vertex that has not been set, so a vertex placed at the origin
// looks unset as well.
bool hasCoordinates(const ZEL5_MeshPoint& point) {
  return std::ranges::any_of(point.c, [](double x) { return std::fabs(x) > 0; });
}

// A flat triangle passes only while its vertices have not been set.
bool toleratesFlat(const char* routine, const ZEL5_Mesh& mesh, std::span<const int> v, int pos) {
  // The report is made in both cases; only the result differs. One vertex away from the origin is
  // enough for a refusal: (0,0), (1,0), (2,0) fails, while three vertices at zero pass.
  reportError(routine, "triangle %d has null area.\n", pos);
  if (std::ranges::none_of(v, [&](int ip) { return hasCoordinates(mesh.points[ip]); })) return true;
  printErr(" Check that you don't have a sliver triangle.\n");
  return false;
}

// Both refusal and swap come before the first write to the record, so a refused triangle leaves
// the old one intact. The vertices are taken by value, which keeps the swap out of the caller's
// data.
bool storeTria(const char* routine, ZEL5_Mesh& mesh, std::array<int, 3> v, int ref, int pos) {
  const double area = orientation(mesh, v[0], v[1], v[2]);
  if (area == 0 && !toleratesFlat(routine, mesh, v, pos)) return false;
  // Exchanging two vertices flips the sign of the area, so stored triangles share one orientation:
  // 4, 7, 5 with a negative area is stored as 4, 5, 7.
  if (area < 0) {
    std::swap(v[1], v[2]);
    ++mesh.nReoriented;
  }

  ZEL5_MeshTriangle& tria = mesh.trias[pos];
  // Adjacency depends on the vertices and their order, so it is dropped when these change. The
  // comparison follows the swap: setting the same triangle again, or only a new reference, keeps
  // the table.
  if (!std::ranges::equal(v, tria.v)) releaseTable(mesh, mesh.adja);  // it is built again on demand
  std::ranges::copy(v, tria.v);
  std::ranges::fill(tria.edg, 0);
  tria.ref = ref;
  markVerticesUsed(mesh, v);
  return true;
}

// Leaves the counter alone and tells whether it warned, so that the caller can decide when to
// start counting afresh.
bool warnOfReoriented(const char* routine, const ZEL5_Mesh& mesh) {
  const bool isDue = mesh.params.debug && mesh.nReoriented > 0;
  if (isDue) reportWarning(routine, "%d triangles reoriented\n", mesh.nReoriented);
  return isDue;
}

void storeVertices(ZEL5_Mesh& mesh, ZEL5_MeshQuad& quad, std::span<const int> v) {
  std::ranges::copy(v, quad.v);
  markVerticesUsed(mesh, v);
}

void storeVertices(ZEL5_Mesh& mesh, ZEL5_MeshEdge& edge, std::span<const int> ends) {
  edge.a = ends[0];
  edge.b = ends[1];
  // Bits are added, not assigned, so a required tag set earlier survives when the edge is stored
  // again.
  edge.tag |= KT_REFERENCE | KT_BDY;
  markVerticesUsed(mesh, ends);
}

// Sets quadrilaterals or edges, of so many vertices each: all of them, or none.
template <class Record>
bool storeAll(const char* routine, ZEL5_Mesh& mesh, std::span<Record> records, size_t width, const int* vertices,
              const int* refs) {
  // Vertex numbers lie one record after the other: with a width of 4, three quadrilaterals take 12
  // numbers and the second one owns indices 4 to 7. All are checked before the first record is
  // written, which is what makes a refusal leave the mesh unchanged.
  const std::span numbers(vertices, width * records.size());
  if (!areVertices(routine, mesh, numbers)) return false;
  for (size_t i = 0; i < records.size(); ++i) {
    storeVertices(mesh, records[i], numbers.subspan(width * i, width));
    if (refs) records[i].ref = refs[i];
  }
  return true;
}

struct TagChange {
  int add = 0, remove = 0;

  // Removal comes last, so a bit named in both masks ends up cleared. Bits in neither mask are
  // kept.
  void applyTo(int16_t& tag) const { tag = (tag | add) & ~remove; }
};

bool markVertex(const char* routine, ZEL5_Mesh& mesh, int k, TagChange change) {
  if (!isValidPosition(routine, pointTable(mesh), k)) return false;
  change.applyTo(mesh.points[k].tag);
  return true;
}

bool markTria(const char* routine, ZEL5_Mesh& mesh, int k, TagChange change) {
  if (!isValidPosition(routine, triaTable(mesh), k)) return false;
  // A triangle carries an array of tags, and the change goes to each entry.
  for (int16_t& tag : mesh.trias[k].tag) change.applyTo(tag);
  return true;
}

bool markEdge(const char* routine, ZEL5_Mesh& mesh, int k, TagChange change) {
  if (!isValidPosition(routine, edgeTable(mesh), k)) return false;
  change.applyTo(mesh.edges[k].tag);
  return true;
}

}  // namespace

int ZEL2D_Set_vertex(ZEL5_Mesh* mesh, double x, double y, int ref, int pos) {
  if (!isValidPosition(__func__, pointTable(*mesh), pos)) return 0;
  storeVertex(*mesh, mesh->points[pos], {x, y}, ref);
  return 1;
}

int ZEL2D_Set_vertex3(ZEL5_Mesh* mesh, double x, double y, double z, int ref, int pos) {
  if (!isValidPosition(__func__, pointTable(*mesh), pos)) return 0;
  storeVertex(*mesh, mesh->points[pos], {x, y}, ref);
  // storeVertex takes only x and y, so the third coordinate is written separately.
  mesh->points[pos].c[2] = z;
  return 1;
}

int ZEL2D_Set_vertices(ZEL5_Mesh* mesh, const double* coordinates, const int* refs) {
  const std::span points = recordsOf(mesh->points, mesh->np);
  for (size_t i = 0; i < points.size(); ++i) {
    // Without refs each point keeps the reference it has.
    storeVertex(*mesh, points[i], toVec2(coordinates + 2 * i), refs ? refs[i] : points[i].ref);
  }
  return 1;
}

int ZEL2D_Set_triangle(ZEL5_Mesh* mesh, int v0, int v1, int v2, int ref, int pos) {
  const std::array v{v0, v1, v2};
  if (!isValidPosition(__func__, triaTable(*mesh), pos) || !areVertices(__func__, *mesh, v)) return 0;
  if (!storeTria(__func__, *mesh, v, ref, pos)) return 0;
  // Setting the last position is taken as the end of a series of calls; only then is the sum of
  // reoriented triangles reported and cleared. Filling the table in ascending order gives one
  // complete total.
  if (pos == mesh->nt && warnOfReoriented(__func__, *mesh)) mesh->nReoriented = 0;
  return 1;
}

int ZEL2D_Set_triangles(ZEL5_Mesh* mesh, const int* vertices, const int* refs) {
  const int count = triaTable(*mesh).count;
  // The product is formed in size_t because three times a large count can exceed an int: 800
  // million triangles need 2.4 billion numbers.
  if (!areVertices(__func__, *mesh, {vertices, size_t{3} * count})) return 0;
  mesh->nReoriented = 0;
  for (int k = 1; k <= count; ++k, vertices += 3) {
    const int ref = refs ? refs[k - 1] : mesh->trias[k].ref;
    // Unlike storeAll, this loop can stop half way: a refused flat triangle leaves the ones before
    // it stored.
    if (!storeTria(__func__, *mesh, {vertices[0], vertices[1], vertices[2]}, ref, k)) return 0;
    warnOfReoriented(__func__, *mesh);
  }
  return 1;
}

int ZEL2D_Set_quadrilateral(ZEL5_Mesh* mesh, int v0, int v1, int v2, int v3, int ref, int pos) {
  // A single record goes through storeAll as a span of one. The temporary array of vertices lives
  // until the end of the full expression, and so outlasts the call that reads it.
  return isValidPosition(__func__, quadTable(*mesh), pos) &&
         storeAll(__func__, *mesh, std::span(mesh->quads + pos, 1), 4, std::array{v0, v1, v2, v3}.data(), &ref);
}

int ZEL2D_Set_quadrilaterals(ZEL5_Mesh* mesh, const int* vertices, const int* refs) {
  return storeAll(__func__, *mesh, recordsOf(mesh->quads, mesh->nq), 4, vertices, refs);
}

int ZEL2D_Set_edge(ZEL5_Mesh* mesh, int a, int b, int ref, int pos) {
  return isValidPosition(__func__, edgeTable(*mesh), pos) &&
         storeAll(__func__, *mesh, std::span(mesh->edges + pos, 1), 2, std::array{a, b}.data(), &ref);
}

int ZEL2D_Set_edges(ZEL5_Mesh* mesh, const int* ends, const int* refs) {
  return storeAll(__func__, *mesh, recordsOf(mesh->edges, mesh->na), 2, ends, refs);
}

int ZEL2D_Set_corner(ZEL5_Mesh* mesh, int k) { return markVertex(__func__, *mesh, k, {.add = KT_CORNER}); }

int ZEL2D_Unset_corner(ZEL5_Mesh* mesh, int k) { return markVertex(__func__, *mesh, k, {.remove = KT_CORNER}); }

int ZEL2D_Set_requiredVertex(ZEL5_Mesh* mesh, int k) {
  // Clearing the removed bit brings the point into use even when no element names it. The matching
  // unset function does not put that bit back.
  return markVertex(__func__, *mesh, k, {.add = KT_REQUIRED, .remove = KT_REMOVED});
}

int ZEL2D_Unset_requiredVertex(ZEL5_Mesh* mesh, int k) {
  return markVertex(__func__, *mesh, k, {.remove = KT_REQUIRED});
}

int ZEL2D_Set_requiredTriangle(ZEL5_Mesh* mesh, int k) { return markTria(__func__, *mesh, k, {.add = KT_REQUIRED}); }

int ZEL2D_Unset_requiredTriangle(ZEL5_Mesh* mesh, int k) {
  return markTria(__func__, *mesh, k, {.remove = KT_REQUIRED});
}

int ZEL2D_Set_requiredEdge(ZEL5_Mesh* mesh, int k) { return markEdge(__func__, *mesh, k, {.add = KT_REQUIRED}); }

int ZEL2D_Unset_requiredEdge(ZEL5_Mesh* mesh, int k) { return markEdge(__func__, *mesh, k, {.remove = KT_REQUIRED}); }

int ZEL2D_Set_parbdyEdge(ZEL5_Mesh* mesh, int k) {
  if (!isValidPosition(__func__, edgeTable(*mesh), k)) return 0;
  ZEL5_MeshEdge& edge = mesh->edges[k];
  const std::array ends{edge.a, edge.b};
  // An edge record that was announced but never filled may hold ends that are no points, so they
  // are checked before they serve as indices and before any tag changes.
  if (!areVertices(__func__, *mesh, ends)) return 0;
  edge.tag |= KT_PARBDY;
  for (const int ip : ends) mesh->points[ip].tag |= KT_PARBDY;
  return 1;
}

void ZEL2D_Reset_vertexTags(ZEL5_Mesh* mesh) {
  // Every bit goes, KT_REMOVED included, and not just the tags set by the caller.
  for (ZEL5_MeshPoint& point : recordsOf(mesh->points, mesh->np)) point.tag = 0;
}
