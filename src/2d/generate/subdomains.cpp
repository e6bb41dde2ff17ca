/*
 * Colours the triangles by flooding from neighbour to neighbour up to the listed edges, deletes
 * triangles by colour, and then drops the edges that have lost an end. The colour lives in the ref
 * of each triangle, so every stage relies on what the one before left there. Colouring must
 * therefore come before removal, and removal before the edges are judged.
 */
#include "2d/generate/subdomains.h"

#include "2d/generate/box.h"
#include "2d/store/free_lists.h"
#include "common/core/blocks.h"
#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

constexpr int kOuterRegion = 1;

// Builds the lookup from a pair of end points to its edge, which flood asks at each side. False
// means that the table could not be created or filled.
bool hashEdges(const ZEL5_Mesh& mesh, EdgeHash& edges) {
  if (!edges.create(mesh.na, int64_t{2} * mesh.na)) return false;
  for (const int ia : usedEdges(mesh)) {
    if (!edges.insert(mesh.edges[ia].a, mesh.edges[ia].b, ia)) return false;
  }
  return true;
}

// Gives the colour to every triangle that can be reached from start without crossing an edge.
void flood(ZEL5_Mesh& mesh, const EdgeHash& edges, int start, int colour, int* queue) {
  mesh.trias[start].ref = colour;
  queue[0] = start;
  for (int next = 0, count = 1; next < count; ++next) {
    // The ref doubles as the visited mark: it is set before a triangle is queued, so none enters
    // twice and a queue of nt entries is enough.
    const int k = queue[next];
    for (int i = 0; i < 3; ++i) {
      const int kn = neighbour(mesh, k, i);
      const auto [a, b] = endsOf(mesh.trias[k], i);
      if (kn == 0 || mesh.trias[kn].ref == colour || edges.find(a, b) != 0) continue;
      mesh.trias[kn].ref = colour;
      queue[count++] = kn;
    }
  }
}

// Numbers the regions in the references and returns how many there are; 0 when memory runs out.
int colourRegions(ZEL5_Mesh& mesh) {
  for (int k = 1; k <= mesh.nt; ++k) mesh.trias[k].splitMask = mesh.saveDefaults;
  const auto queue = makeScratch<int>(mesh.nt);
  EdgeHash edges(mesh);
  if (!queue || !hashEdges(mesh, edges)) return 0;

  int outside = 0;
  for (const int k : usedTrias(mesh)) {
    // Old references must go first, or one equal to a colour would pass for a visited triangle.
    mesh.trias[k].ref = 0;
    if (outside == 0 && localIndexOf(mesh.trias[k], mesh.np) >= 0) outside = k;
  }
  int regions = kOuterRegion;
  flood(mesh, edges, outside, regions, queue.get());
  for (const int k : usedTrias(mesh)) {
    if (mesh.trias[k].ref == 0) flood(mesh, edges, k, ++regions, queue.get());
  }
  return regions;
}

// Edges that enclose nothing leave all that does not touch the box.
void removeOutside(ZEL5_Mesh& mesh, int regions) {
  for (const int k : usedTrias(mesh)) {
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    if (regions > 1 ? tria.ref == kOuterRegion : touchesBox(mesh, tria)) removeTria(mesh, k);
  }
  releaseBoxCorners(mesh);
}

void keepSubdomain(ZEL5_Mesh& mesh, int nsd) {
  for (const int k : usedTrias(mesh)) {
    // Colours run one ahead of sub-domain numbers because the outer region has colour 1: a ref of
    // 3 becomes 2 and stays only if nsd is 2.
    if (--mesh.trias[k].ref != nsd) removeTria(mesh, k);
  }
}

void releaseEdgesWithoutEnds(ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    for (const int ip : mesh.trias[k].v) markUsed(mesh.points[ip]);
  }
  for (const int ia : usedEdges(mesh)) {
    const ZEL5_MeshEdge& edge = mesh.edges[ia];
    if (!isUsed(mesh.points[edge.a]) || !isUsed(mesh.points[edge.b])) ZEL2D_releaseEdge(&mesh, ia);
  }
}

}  // namespace

int ZEL2D_findSubdomains(ZEL5_Mesh* mesh) {
  const int regions = colourRegions(*mesh);
  if (regions == 0) return 0;
  if (mesh->params.verbosity > 0) printOut("     %8d sub-domains\n", regions - 1);

  removeOutside(*mesh, regions);
  if (mesh->params.nsd != 0) keepSubdomain(*mesh, mesh->params.nsd);
  releaseEdgesWithoutEnds(*mesh);
  return 1;
}
