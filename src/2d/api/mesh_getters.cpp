/*
 * Hands the contents of a mesh to the caller through out pointers and arrays: one record per call,
 * one record by position, or a whole table at once. The getters that give one record per call take
 * it from nextRecord, which moves a cursor kept between calls, and let a give function copy the
 * fields; when there is no record they return 0. Getters by position and whole-table getters leave
 * the cursors alone, so they can be mixed with a pass in progress. Positions count from 1 in the
 * mesh tables, while the spans made from them start at index 0.
 */
#include <algorithm>
#include <span>

#include "2d/api/access.h"
#include "2d/store/capacities.h"
#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "zel2d/mesh.h"

using namespace zel;

namespace {

// How an iterating getter speaks of itself and its entities.
struct Words {
  const char* getter;
  const char* plural;      // in the warning
  const char *one, *many;  // in the error
};

constexpr Words kPointWords{"ZEL2D_Get_vertex", "points", "point", "points"};
constexpr Words kTriaWords{"ZEL2D_Get_triangle", "triangles", "triangle", "triangles"};
constexpr Words kQuadWords{"ZEL2D_Get_quadrilateral", "quadrilaterals", "quadra", "quadra"};
constexpr Words kEdgeWords{"ZEL2D_Get_edge", "edges", "edge", "edges"};

// The kind is told by the address of its words, so callers must pass the constants themselves and
// not a copy. For edges the count is withheld: it covers unused records too, while
// ZEL2D_Get_meshSize counts the used ones.
void warnOfRestart(const char* routine, const Words& words, int count) {
  reportWarning(routine, "reset the internal counter of %s.\n", words.plural);
  printErr("     You must pass here exactly one time (the first time you call the %s function).\n", words.getter);
  printErr("     If not, the number of call of this function exceed the number of %s", words.plural);
  if (&words == &kEdgeWords) {
    printErr(".\n      Please, call the ZEL2D_Get_meshSize function to get this number.\n ");
  } else {
    printErr(": %d\n ", count);
  }
}

void reportOverrun(const char* routine, const Words& words, int count) {
  if (&words == &kPointWords) {
    printErr("  ## Error: %s: unable to get %s.\n     The number of call of %s function", routine, words.one,
             words.getter);
  } else {
    reportError(routine, "unable to get %s.\n    The number of call of %s function can not", words.one, words.getter);
  }
  printErr(" exceed the number of %s: %d\n ", words.many, count);
}

// The record that the cursor moves on to; null, after the report, when there is none.
template <class Record>
const Record* nextRecord(const char* routine, const Words& words, const ZEL5_Mesh& mesh, std::span<Record> records,
                         int& cursor) {
  const int count = static_cast<int>(records.size());
  // A cursor equal to the count means that the last record has been given, so one more call starts
  // another pass. An empty table with its cursor at 0 meets the test as well.
  if (cursor == count && mesh.params.debug) warnOfRestart(routine, words, count);
  // The cursor holds a position from 1, the span an index from 0: after the first step the cursor
  // is 1 and records[0] is given.
  if (advance(cursor, count)) return &records[cursor - 1];
  reportOverrun(routine, words, count);
  return nullptr;
}

const ZEL5_MeshPoint* nextPoint(const char* routine, ZEL5_Mesh& mesh) {
  return nextRecord(routine, kPointWords, mesh, recordsOf(mesh.points, mesh.np), mesh.npCursor);
}

const ZEL5_MeshPoint* pointAt(const char* routine, const ZEL5_Mesh& mesh, int idx) {
  // The table is indexed by position directly, so entry 0 is never given out. With np = 5,
  // positions 1 to 5 pass.
  if (idx >= 1 && idx <= mesh.np && mesh.points) return &mesh.points[idx];
  reportError(routine, "unable to get point at position %d.\n", idx);
  printErr("     Your vertices numbering goes from 1 to %d\n", mesh.np);
  return nullptr;
}

// False when there is no point. Without z, the third coordinate is left out.
bool givePoint(const ZEL5_MeshPoint* point, double* x, double* y, double* z, int* ref, int* corner, int* required) {
  // The finder has already reported the trouble, so a null point only becomes the 0 of the public
  // getter, and the out values stay as they were.
  if (!point) return false;
  *x = point->c[0];
  *y = point->c[1];
  if (z) *z = point->c[2];
  give(ref, point->ref);
  // The comparison turns the masked bit into 0 or 1; the bare mask would give the caller the value
  // of the bit.
  give(corner, (point->tag & KT_CORNER) != 0);
  give(required, isRequired(*point));
  return true;
}

template <class Element>
bool giveElement(const Element* element, std::initializer_list<int*> vertices, int* ref, int* required) {
  if (!element) return false;
  // The length of the list decides how many vertex numbers are read: three pointers take v[0] to
  // v[2], four take v[0] to v[3]. The list must not be longer than the element's v.
  for (const int32_t* vertex = element->v; int* out : vertices) *out = *vertex++;
  give(ref, element->ref);
  give(required, isRequired(*element));
  return true;
}

// An edge that is not in use has no ends: its record holds a link of the free list.
void giveEdge(const ZEL5_MeshEdge& edge, int* a, int* b, int* ref, int* ridge, int* required) {
  *a = edge.a;
  *b = isUsed(edge) ? edge.b : 0;
  give(ref, edge.ref);
  give(ridge, (edge.tag & KT_RIDGE) != 0);
  give(required, isRequired(edge.tag));
}

// An entry of an array that the caller need not give.
int* entry(int* array, size_t i) { return array ? array + i : nullptr; }

template <class Element>
void giveElements(std::span<Element> elements, int* vertices, int* refs, int* required) {
  for (size_t i = 0; i < elements.size(); ++i) {
    // The copy returns the place after its last output, which is where the next element starts.
    // With three vertices each, triangle i begins at vertices[3 * i].
    vertices = std::ranges::copy(elements[i].v, vertices).out;
    give(entry(refs, i), elements[i].ref);
    give(entry(required, i), isRequired(elements[i]));
  }
}

}  // namespace

int ZEL2D_Get_meshSize(const ZEL5_Mesh* mesh, int* np, int* nt, int* nquad, int* na) {
  give(np, mesh->np);
  give(nt, mesh->nt);
  give(nquad, mesh->nq);
  // Edges are counted one by one because na includes unused records: five records of which one is
  // unused give 4. The other counts are handed over as stored.
  if (na) *na = mesh->edges ? countOf(usedEdges(*mesh)) : 0;
  return 1;
}

// __func__ is taken here, in the public function, so that messages raised in the helpers name the
// function that the caller used.
int ZEL2D_Get_vertex(ZEL5_Mesh* mesh, double* x, double* y, int* ref, int* corner, int* required) {
  return givePoint(nextPoint(__func__, *mesh), x, y, nullptr, ref, corner, required);
}

int ZEL2D_Get_vertex3(ZEL5_Mesh* mesh, double* x, double* y, double* z, int* ref, int* corner, int* required) {
  return givePoint(nextPoint(__func__, *mesh), x, y, z, ref, corner, required);
}

int ZEL2D_GetByIdx_vertex(const ZEL5_Mesh* mesh, double* x, double* y, int* ref, int* corner, int* required, int idx) {
  return givePoint(pointAt(__func__, *mesh, idx), x, y, nullptr, ref, corner, required);
}

int ZEL2D_GetByIdx_vertex3(const ZEL5_Mesh* mesh, double* x, double* y, double* z, int* ref, int* corner, int* required,
                           int idx) {
  return givePoint(pointAt(__func__, *mesh, idx), x, y, z, ref, corner, required);
}

int ZEL2D_Get_vertices(const ZEL5_Mesh* mesh, double* coordinates, int* refs, int* corners, int* required) {
  const std::span points = recordsOf(mesh->points, mesh->np);
  // Coordinates are packed in pairs, so point i lands at coordinates[2 * i] and the next entry.
  // Points are not filtered by use, which keeps index i equal to position i + 1.
  for (size_t i = 0; i < points.size(); ++i, coordinates += 2) {
    givePoint(&points[i], coordinates, coordinates + 1, nullptr, entry(refs, i), entry(corners, i), entry(required, i));
  }
  return 1;
}

int ZEL2D_Get_triangle(ZEL5_Mesh* mesh, int* v0, int* v1, int* v2, int* ref, int* required) {
  const auto* tria = nextRecord(__func__, kTriaWords, *mesh, recordsOf(mesh->trias, mesh->nt), mesh->ntCursor);
  return giveElement(tria, {v0, v1, v2}, ref, required);
}

int ZEL2D_Get_triangles(const ZEL5_Mesh* mesh, int* vertices, int* refs, int* required) {
  giveElements(recordsOf(mesh->trias, mesh->nt), vertices, refs, required);
  return 1;
}

int ZEL2D_Get_quadrilateral(ZEL5_Mesh* mesh, int* v0, int* v1, int* v2, int* v3, int* ref, int* required) {
  const auto* quad = nextRecord(__func__, kQuadWords, *mesh, recordsOf(mesh->quads, mesh->nq), quadCursor);
  return giveElement(quad, {v0, v1, v2, v3}, ref, required);
}

int ZEL2D_Get_quadrilaterals(const ZEL5_Mesh* mesh, int* vertices, int* refs, int* required) {
  giveElements(recordsOf(mesh->quads, mesh->nq), vertices, refs, required);
  return 1;
}

int ZEL2D_Get_edge(ZEL5_Mesh* mesh, int* a, int* b, int* ref, int* ridge, int* required) {
  int& cursor = mesh->naCursor;
  // The result serves only as a test, since the record reached may be unused. The loop then moves
  // the mesh's own cursor through the reference, so the next call goes on after the skipped
  // records: with record 3 unused, the call after edge 2 gives edge 4.
  if (!nextRecord(__func__, kEdgeWords, *mesh, recordsOf(mesh->edges, mesh->na), cursor)) return 0;
  while (cursor <= mesh->na && !isUsed(mesh->edges[cursor])) ++cursor;
  // When the remaining records are all unused the cursor stops at na + 1, and a blank edge is
  // given in place of a read beyond the table.
  giveEdge(cursor <= mesh->na ? mesh->edges[cursor] : ZEL5_MeshEdge{}, a, b, ref, ridge, required);
  return 1;
}

int ZEL2D_Get_edges(const ZEL5_Mesh* mesh, int* ends, int* refs, int* ridges, int* required) {
  const std::span edges = recordsOf(mesh->edges, mesh->na);
  // Unused edges are written too, with 0 as second end, so ends needs room for 2 * na numbers and
  // each optional array for na.
  for (size_t i = 0; i < edges.size(); ++i, ends += 2) {
    giveEdge(edges[i], ends, ends + 1, entry(refs, i), entry(ridges, i), entry(required, i));
  }
  return 1;
}

// Gives 0.0 both for a position out of range and for an unused triangle, but reports only the
// first. A metric of tensors selects the anisotropic measure; otherwise the isotropic one is taken
// and is given no metric.
double ZEL2D_Get_triangleQuality(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k) {
  if (k < 1 || k > mesh->nt || !mesh->trias) {
    reportError(__func__, "unable to access to triangle %d.\n     Tria numbering goes from 1 to %d\n", k, mesh->nt);
    return 0.0;
  }
  const ZEL5_MeshTriangle* tria = &mesh->trias[k];
  if (!isUsed(*tria)) return 0.0;
  return kQualityScale *
         (hasTensors(met) ? ZEL2D_quality_ani(mesh, met, tria) : ZEL2D_quality_iso(mesh, nullptr, tria));
}
