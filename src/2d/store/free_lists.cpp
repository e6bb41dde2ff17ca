/*
 * Hands out and takes back table slots through free lists threaded through the records themselves.
 * A list head of 0 means that none is left, and a released slot becomes the new head, so it is the
 * first to be reused. The counts np, nt and na are upper bounds on the indices in use, not numbers
 * of live entities.
 */
#include "2d/store/free_lists.h"

#include <algorithm>
#include <utility>

#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

template <class Record>
int chain(Record* table, int first, int capacity) {
  if (first > capacity) return 0;
  int last = first;
  // With first = 4 and capacity = 8 the chain is 4, 5, 6, 7, and slot 8 stays out. When first
  // equals the capacity, that one slot forms the chain.
  for (; last < capacity - 1; ++last) nextFree(table[last]) = last + 1;
  nextFree(table[last]) = 0;
  return first;
}

template <class Record>
int takeHead(Record* table, int32_t& head, int32_t& count) {
  const int index = head;
  if (index == 0) return 0;
  // The link shares its field with real data, so it is cleared before the slot is handed out.
  head = std::exchange(nextFree(table[index]), 0);
  count = std::max(count, index);
  return index;
}

template <class Record>
int rankAmong(UsedIndices<Record> indices, int wanted) {
  int rank = 0;
  for (const int index : indices) {
    ++rank;
    // The indices come in ascending order, so the search can stop here. With 1, 3 and 4 in use, 3
    // has rank 2 and 2 gives 0.
    if (index >= wanted) return index == wanted ? rank : 0;
  }
  return 0;
}

}  // namespace

namespace zel {

int chainFreePoints(ZEL5_Mesh& mesh, int first) { return chain(mesh.points, first, mesh.npmax); }
int chainFreeTrias(ZEL5_Mesh& mesh, int first) { return chain(mesh.trias, first, mesh.ntmax); }

void removeTria(ZEL5_Mesh& mesh, int k) {
  // Must come before the release, which zeroes the entries that lead to the neighbours.
  detachNeighbours(mesh, k);
  ZEL2D_releaseTria(&mesh, k);
}

}  // namespace zel

int ZEL2D_takeFreePoint(ZEL5_Mesh* mesh, const double* c, int tag) {
  const int ip = takeHead(mesh->points, mesh->npFree, mesh->np);
  if (ip == 0) return 0;
  std::copy_n(c, 2, mesh->points[ip].c);
  mesh->points[ip].tag = tag;
  return ip;
}

int ZEL2D_takeFreeTria(ZEL5_Mesh* mesh) {
  const int k = takeHead(mesh->trias, mesh->ntFree, mesh->nt);
  if (k != 0) mesh->trias[k] = {};
  return k;
}

int ZEL2D_releasePoint(ZEL5_Mesh* mesh, int ip) {
  ZEL5_MeshPoint& point = mesh->points[ip];
  point = {};
  point.tag = KT_REMOVED;
  nextFree(point) = std::exchange(mesh->npFree, ip);
  // The count drops by one slot only. After releasing 9 and then 10 of 10 points it is 9, although
  // slot 9 is free.
  if (ip == mesh->np) --mesh->np;
  return mesh->np;
}

int ZEL2D_releaseTria(ZEL5_Mesh* mesh, int k) {
  ZEL5_MeshTriangle& tria = mesh->trias[k];
  // Releasing a free slot again would put it in the chain twice.
  if (!isUsed(tria)) {
    printOut("  ## INVALID ELEMENT.\n");
    return 0;
  }
  tria = {};
  nextFree(tria) = std::exchange(mesh->ntFree, k);
  if (mesh->adja) std::fill_n(&facing(*mesh, k, 0), 3, 0);
  if (k == mesh->nt) --mesh->nt;
  return 1;
}

void ZEL2D_releaseEdge(ZEL5_Mesh* mesh, int ia) {
  ZEL5_MeshEdge& edge = mesh->edges[ia];
  if (!isUsed(edge)) {
    printOut("  ## INVALID EDGE.\n");
    return;
  }
  edge = {};
  edge.b = std::exchange(mesh->naFree, ia);
  if (ia == mesh->na) --mesh->na;
}

int ZEL2D_packedPointIndex(const ZEL5_Mesh* mesh, int ip) { return rankAmong(usedPoints(*mesh), ip); }
int ZEL2D_packedTriaIndex(const ZEL5_Mesh* mesh, int k) { return rankAmong(usedTrias(*mesh), k); }
