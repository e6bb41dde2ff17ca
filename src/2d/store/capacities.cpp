/*
 * Decides how many points, triangles and edges a mesh may hold, and allocates its tables to match.
 * Capacities start from the counts with room to spare, then are cut to what the memory budget and
 * 32-bit adjacency codes allow. Only then may the tables be allocated, since their lengths and
 * free chains come from the capacities. Slot 0 of an entity table stays unused, so tables are one
 * entry longer than their capacity.
 */
#include "2d/store/capacities.h"

#include <algorithm>
#include <climits>

#include "2d/store/free_lists.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/platform.h"

using namespace zel;

namespace {

constexpr int kLeastPointCapacity = 50000;
constexpr int kLeastTriaCapacity = 100000;

// A given budget must yield the same capacities on every platform.
static_assert(sizeof(ZEL5_MeshPoint) == 72 && sizeof(ZEL5_MeshTriangle) == 56);
static_assert(sizeof(ZEL5_MeshEdge) == 20 && sizeof(ZEL5_MeshQuad) == 44);

constexpr size_t kPointBytes = sizeof(ZEL5_MeshPoint) + sizeof(double);
// One more point brings two triangles with their adjacency, and an edge.
constexpr size_t kBytesPerFurtherPoint =
    kPointBytes + 2 * (sizeof(ZEL5_MeshTriangle) + 3 * sizeof(int32_t)) + sizeof(ZEL5_MeshEdge);
// 80 bytes for the point and one value, 2 * (56 + 12) for the triangles with their adjacency, and
// 20 for the edge.
static_assert(kBytesPerFurtherPoint == 236);

size_t bytesToLoad(const ZEL5_Mesh& mesh) {
  constexpr size_t kNameBytes = 38;
  const size_t np = mesh.np, nt = mesh.nt, na = mesh.na, nq = mesh.nq;
  return (np + 1) * kPointBytes + (nt + 1) * sizeof(ZEL5_MeshTriangle) + (3 * nt + 1) * sizeof(int32_t) +
         (na + 1) * sizeof(ZEL5_MeshEdge) + nq * sizeof(ZEL5_MeshQuad) + kNameBytes;
}

int roomyCapacity(int count, int least) {
  // 40000 points give 60000, while 1000 points get the least capacity. The product is formed in
  // double so that it cannot overflow, and the upper bound leaves room for capacity + 1 in an int.
  return static_cast<int>(std::clamp<double>(1.5 * count, least, INT_MAX - 1));
}

// Only ever lowers the capacity. The comparison is made in size_t, as the limit may exceed the
// range of an int.
void cutCapacity(int32_t& capacity, size_t most) { capacity = static_cast<int>(std::min<size_t>(capacity, most)); }

void printCapacities(const ZEL5_Mesh& mesh) {
  if (isTalkative(mesh, 4)) printOut("  MAXIMUM MEMORY AUTHORIZED (MB)    %zu\n", mesh.memoryLimit / kMegabyte);
  if (isTalkative(mesh, 5)) printOut("  ZEL2D_NPMAX    %d\n  ZEL2D_NTMAX    %d\n", mesh.npmax, mesh.ntmax);
}

bool allocatePoints(ZEL5_Mesh& mesh) {
  if (!allocateTable(mesh, mesh.points, mesh.npmax + size_t{1}, "initial vertices", OnRefusal::exitLine)) return false;
  // The slots up to np are left out of the chain: they belong to the entities that the counts
  // announce.
  mesh.npFree = chainFreePoints(mesh, mesh.np + 1);
  return true;
}

bool allocateTrias(ZEL5_Mesh& mesh) {
  if (!allocateTable(mesh, mesh.trias, mesh.ntmax + size_t{1}, "initial triangles")) return false;
  mesh.ntFree = chainFreeTrias(mesh, mesh.nt + 1);
  return true;
}

bool allocateQuads(ZEL5_Mesh& mesh) {
  return mesh.nq == 0 || allocateTable(mesh, mesh.quads, mesh.nq + size_t{1}, "initial quadrilaterals");
}

bool allocateEdges(ZEL5_Mesh& mesh) {
  if (mesh.na > 0 && !allocateTable(mesh, mesh.edges, mesh.namax + size_t{1}, "initial edges")) return false;
  mesh.naFree = mesh.na > 0 && mesh.na < mesh.namax ? mesh.na + 1 : 0;
  return true;
}

}  // namespace

int ZEL2D_computeMeshLimits(ZEL5_Mesh* mesh) {
  mesh->memoryLimit = ZEL5_physicalMemory();
  mesh->npmax = roomyCapacity(mesh->np, kLeastPointCapacity);
  mesh->ntmax = roomyCapacity(mesh->nt, kLeastTriaCapacity);
  mesh->namax = mesh->na;
  return ZEL2D_memOption_memSet(mesh);
}

int ZEL2D_memOption_memSet(ZEL5_Mesh* mesh) {
  ZEL5_memOption_memSet(mesh);
  const size_t need = bytesToLoad(*mesh);
  // This test must precede the subtraction below, which is unsigned and would wrap round to a huge
  // surplus.
  if (need > mesh->memoryLimit) {
    reportError(__func__, "%zu MB of memory is not enough to load mesh. You need to ask %zu MB minimum\n",
                mesh->memoryLimit / kMegabyte, need / kMegabyte + 1);
    return 0;
  }

  // Half of what is left goes to the tables; the rest serves the passes and later growth.
  const size_t extra = (mesh->memoryLimit - need) / (2 * kBytesPerFurtherPoint);
  // With 472 MB left over, extra is a million: at most a million more points and two million more
  // triangles.
  cutCapacity(mesh->npmax, mesh->np + extra);
  cutCapacity(mesh->ntmax, mesh->nt + 2 * extra);
  cutCapacity(mesh->namax, mesh->na + 2 * extra);

  const int sides = sidesPerElement(*mesh);
  // An adjacency code is sides * k + side. With 3 sides the limit is 715827881 triangles, whose
  // highest code, 2147483645, still fits in 32 bits.
  const int mostTrias = (INT32_MAX - (sides + 1)) / sides;
  // Too much spare capacity is merely cut below; it is an error only when the triangles already
  // present reach the limit.
  if (mesh->ntmax > mostTrias && mesh->nt >= mostTrias) {
    reportError(__func__, "with %d triangles Zel will overflow the 32-bit integer.\n", mesh->nt);
    printErr("Please, configure Zel with ZEL5_INT=int64_t argument.\n");
    return 0;
  }
  cutCapacity(mesh->ntmax, mostTrias);

  printCapacities(*mesh);
  return 1;
}

int ZEL2D_allocMeshTables(ZEL5_Mesh* mesh) {
  mesh->namax = mesh->na;
  return allocatePoints(*mesh) && allocateTrias(*mesh) && allocateQuads(*mesh) && allocateEdges(*mesh);
}

int ZEL2D_limitsAndAlloc(ZEL5_Mesh* mesh) { return ZEL2D_computeMeshLimits(mesh) && ZEL2D_allocMeshTables(mesh); }

int ZEL2D_allocGenerationTables(ZEL5_Mesh* mesh) {
  // A table that exists is kept with its contents and its free chain. Unlike in
  // ZEL2D_allocMeshTables, namax is not reset to the edge count here.
  return (mesh->trias || allocateTrias(*mesh)) && (mesh->edges || allocateEdges(*mesh));
}

namespace zel {

void releaseEntityTables(ZEL5_Mesh& mesh) {
  releaseTable(mesh, mesh.points);
  releaseTable(mesh, mesh.trias);
  releaseTable(mesh, mesh.quads);
  releaseTable(mesh, mesh.edges);
  releaseTable(mesh, mesh.adja);
  releaseTable(mesh, mesh.adjq);
}

void clearMesh(ZEL5_Mesh& mesh) {
  releaseEntityTables(mesh);
  mesh.np = mesh.nt = mesh.nq = mesh.na = mesh.ne = mesh.npr = 0;
  mesh.npFree = mesh.ntFree = mesh.naFree = 0;
  // The cursors are copied from the counts, so the counts must be zero by now.
  restartCursors(mesh);
}

void restartCursors(ZEL5_Mesh& mesh) {
  mesh.npCursor = mesh.np;
  mesh.ntCursor = mesh.nt;
  mesh.naCursor = mesh.na;
  mesh.neCursor = mesh.ne;
  quadCursor = 0;
}

}  // namespace zel
