/*
 * Turns a working mesh into a compact one: it cuts away other sub-domains, ranks the used points,
 * derives the edges from the sides, then moves elements and points down over the free slots. The
 * order matters, because a point's new number lives in its aux from numberPoints until
 * compactPoints clears it. A failed edge table ends the run before any record is moved, while an
 * incomplete one lets the compaction finish but still makes the result 0.
 */
#include "2d/topology/packing.h"

#include <algorithm>

#include "2d/store/free_lists.h"
#include "2d/topology/adjacency.h"
#include "2d/topology/edge_transfer.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/core/subdomain.h"
#include "common/levelset/level.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "ZEL2D_pack";

// A table with no more free slots than this counts as full.
constexpr int kSpareSlots = 3;

// KT_REQUIRED goes only together with KT_NOSURF; a requirement without that flag stays.
void dropRunRequirement(int16_t& tag) {
  if (tag & KT_NOSURF) tag &= ~(KT_NOSURF | KT_REQUIRED);
}

// Leaves the new number of each point in its aux, and returns the number of corners.
int numberPoints(ZEL5_Mesh& mesh) {
  // These ranks must equal those that compact gives later, so no point may be freed or added in
  // between.
  int rank = 0, corners = 0;
  for (const int ip : usedPoints(mesh)) {
    ZEL5_MeshPoint& point = mesh.points[ip];
    point.aux = ++rank;
    dropRunRequirement(point.tag);
    corners += (point.tag & KT_CORNER) != 0;
  }
  return corners;
}

// beyond is the element across the side; 0 for none.
template <class Element>
bool becomesEdge(const ZEL5_Mesh& mesh, const Element* elements, int k, int i, int beyond) {
  const int ref = elements[k].ref, tag = elements[k].tag[i];
  // Between two references the higher one makes the edge: where 5 meets 2, it comes from the
  // element of 5, since 2 < 5.
  if (beyond == 0 || elements[beyond].ref < ref) return true;
  return (elements[beyond].ref == ref && isFrozen(tag)) || (mesh.params.opnbdy && (tag & (KT_REFERENCE | KT_BDY)));
}

// A cut that runs inside one reference is an edge once, from a triangle that has it on the cut.
bool becomesCutEdge(const ZEL5_Mesh& mesh, int k, int i) {
  const int side = codeOf(k, i), other = facing(mesh, side);
  if (!hasCutSide(mesh, side) || other == 0 || mesh.trias[triaOf(other)].ref != mesh.trias[k].ref) return false;
  // When both triangles have the side on the cut, the lower number makes the edge: of 4 and 9,
  // only 4 passes.
  return triaOf(other) > k || !hasCutSide(mesh, other);
}

// The edges have their final origins, but the old numbers of their ends.
template <class Visit>
void forEachFinalEdge(const ZEL5_Mesh& mesh, Visit visit) {
  // The rank is counted here because the elements have not moved yet: it is the slot that
  // compactElements will give them.
  int rank = 0;
  for (const int k : usedTrias(mesh)) {
    ++rank;
    for (int i = 0; i < 3; ++i) {
      if (becomesEdge(mesh, mesh.trias, k, i, neighbour(mesh, k, i)) || becomesCutEdge(mesh, k, i)) {
        visit(edgeFromSide(mesh.trias[k], i, codeOf(rank, i)));
      }
    }
  }
  if (!mesh.adjq) return;
  rank = 0;
  for (const int q : usedQuads(mesh)) {
    ++rank;
    for (int i = 0; i < 4; ++i) {
      // Quad sides are coded as 4 * quad + side, so other / 4 is the quad across, and a code of 0
      // still means none.
      const int other = facingQuad(mesh, q, i);
      if (other >= 0 && becomesEdge(mesh, mesh.quads, q, i, other / 4)) {
        visit(edgeFromSide(mesh.quads[q], i, 4 * rank + i));
      }
    }
  }
}

bool affordsEdges(const ZEL5_Mesh& mesh, size_t length) {
  const auto ask = [&] { return affords(mesh, length * sizeof(ZEL5_MeshEdge), "final edges"); };
  if (ask()) return true;
  if (!mesh.params.debug) return false;
  // No smaller table would do: with some of its edges missing, a mesh would pass for whole.
  printOut("  -- Attempt to allocate a smallest edge table...\n");
  return ask();
}

// A table without its quad edges and one that the budget did not allow both count as incomplete;
// failed means that the allocation itself did not succeed.
enum class EdgeTable { made, incomplete, failed };

EdgeTable makeFinalEdges(ZEL5_Mesh& mesh) {
  if (mesh.edges) reportWarning(kRoutine, "unexpected edge table... Ignored data.\n");
  releaseEdges(mesh);
  EdgeTable result = EdgeTable::made;
  if (!ZEL2D_hashQuad(&mesh)) {
    result = EdgeTable::incomplete;
    reportWarning(kRoutine, "unable to build quad adjacencies. Quad edges will be ignored.\n");
  }
  // Has to come before the passes below, since becomesEdge judges a side by its tag and both
  // passes must see the same tags.
  forEachSide(mesh, [&](int k, int i) { dropRunRequirement(mesh.trias[k].tag[i]); });

  size_t count = 0;
  // The first pass only counts, to size the table, and the second fills it. Both must visit the
  // same edges, or the second would run past the end. The extra slot is number 0, which stays
  // unused.
  forEachFinalEdge(mesh, [&](const ZEL5_MeshEdge&) { ++count; });
  if (count == 0) return result;
  if (!affordsEdges(mesh, count + 1)) {
    reportWarning(kRoutine, "uncomplete mesh.\n");
    return EdgeTable::incomplete;
  }
  if (!allocateTable(mesh, mesh.edges, count + 1, "final edges")) return EdgeTable::failed;

  forEachFinalEdge(mesh, [&](ZEL5_MeshEdge edge) {
    edge.a = mesh.points[edge.a].aux;
    edge.b = mesh.points[edge.b].aux;
    mesh.edges[++mesh.na] = edge;
  });
  mesh.namax = mesh.na;
  return result;
}

// Moves the records in use down to their ranks, and clears the slots that this frees. follow(from, to) moves what else
// belongs to a record.
template <class Record, class Follow>
void compact(Record* table, int32_t& count, Follow follow) {
  // A rank never exceeds its index, so no record is overwritten before it has moved. With slots 1,
  // 3 and 4 in use out of 5, 3 moves to 2 and 4 to 3, slots 4 and 5 are cleared, and count becomes
  // 3.
  int rank = 0;
  for (const int index : UsedIndices(table, count)) {
    if (++rank == index) continue;
    table[rank] = table[index];
    follow(index, rank);
  }
  if (rank < count) std::fill(table + rank + 1, table + count + 1, Record{});
  count = rank;
}

void moveAdjacency(ZEL5_Mesh& mesh, int from, int to) {
  // The neighbour's link back still names the old slot, so the pair is linked anew rather than
  // copied.
  for (int i = 0; i < 3; ++i) linkSides(mesh, codeOf(to, i), std::exchange(facing(mesh, from, i), 0));
}

void compactElements(ZEL5_Mesh& mesh) {
  const auto renumber = [&](auto& element) {
    for (int32_t& ip : element.v) ip = mesh.points[ip].aux;
  };
  compact(mesh.trias, mesh.nt, [&](int from, int to) { moveAdjacency(mesh, from, to); });
  compact(mesh.quads, mesh.nq, [](int, int) {});
  // Needs the new numbers in aux at the old places of the points, so it has to run before
  // compactPoints.
  for (int k = 1; k <= mesh.nt; ++k) renumber(mesh.trias[k]);
  for (int q = 1; q <= mesh.nq; ++q) renumber(mesh.quads[q]);
}

void compactPoints(ZEL5_Mesh& mesh, std::initializer_list<ZEL5_Sol*> solutions) {
  compact(mesh.points, mesh.np, [&](int from, int to) {
    for (ZEL5_Sol* sol : solutions) {
      if (hasValues(sol)) std::copy_n(valuesAt(*sol, from), sol->size, valuesAt(*sol, to));
    }
  });
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].aux = 0;
  for (ZEL5_Sol* sol : solutions) {
    if (hasValues(sol)) sol->np = mesh.np;
  }
}

void rebuildFreeLists(ZEL5_Mesh& mesh) {
  // With npmax 100, 96 points still leave a chain that starts at 97, but 97 points leave an empty
  // list.
  mesh.npFree = mesh.np < mesh.npmax - kSpareSlots ? chainFreePoints(mesh, mesh.np + 1) : 0;
  mesh.ntFree = mesh.nt < mesh.ntmax - kSpareSlots ? chainFreeTrias(mesh, mesh.nt + 1) : 0;
}

void printCounts(const ZEL5_Mesh& mesh, int corners) {
  printOut("     NUMBER OF VERTICES       %8d   CORNERS %8d\n", mesh.np, corners);
  printCount("TRIANGLES", mesh.nt);
  printCountIfAny("QUADRILATERALS", mesh.nq);
  printCountIfAny("EDGES", mesh.na);
}

}  // namespace

void ZEL2D_keepOnlyDomain(ZEL5_Mesh* mesh, int nsd) {
  if (nsd == 0) return;
  if (isVerbose(*mesh, 4)) printOut("\n  -- ONLY KEEP DOMAIN OF REF %d\n", nsd);
  ZEL5_markPointsUnused(mesh);
  ZEL5_deleteOtherDomains(mesh, nsd, ZEL2D_releaseTria);
  ZEL5_keepUsedPoints(mesh, ZEL2D_releasePoint);
}

int ZEL2D_pack(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  ZEL2D_keepOnlyDomain(mesh, mesh->params.nsd);
  // Follows the cut to one domain, so that a side whose neighbour was deleted counts as open and
  // becomes an edge.
  if (!ZEL2D_hashTria(mesh)) {
    reportWarning(__func__, "hashing problem. Exit program.\n");
    return 0;
  }
  const int corners = numberPoints(*mesh);
  const EdgeTable edges = makeFinalEdges(*mesh);
  // Only the edges need the quad adjacency. Released here, it does not have to follow the quads
  // when they move.
  releaseTable(*mesh, mesh->adjq);
  if (edges == EdgeTable::failed) return 0;

  compactElements(*mesh);
  compactPoints(*mesh, {met, sol});
  rebuildFreeLists(*mesh);
  if (mesh->params.verbosity > 0) printCounts(*mesh, corners);
  return edges == EdgeTable::made;
}
