/*
 * Writes the triangles, their neighbours and the edges of a mesh to separate text files. Triangles
 * are numbered 1, 2, 3 and so on in the order of usedTrias, in the element file and the neighbour
 * file alike, so a number means the same triangle in both. ZEL2D_saveTetgenMesh writes the nodes
 * first and stops at the first file that fails.
 */
#include "common/io/node_files.h"

#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/io/numbering.h"
#include "zel2d/adjacency.h"
#include "zel2d/common/files.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

// The number of each triangle in the element file; -1 for index 0, which is no neighbour.
Scratch<int> elementNumbers(const ZEL5_Mesh& mesh) {
  Scratch<int> numbers = makeScratch<int>(mesh.nt + size_t{1});
  if (!numbers) return nullptr;
  numbers[0] = -1;
  int count = 0;
  // Gaps close up: if triangles 1, 2 and 4 are used, triangle 4 gets number 3.
  for (const int k : usedTrias(mesh)) numbers[k] = ++count;
  return numbers;
}

// The inner edges that an earlier call has appended are no part of the boundary.
bool dropAppendedEdges(ZEL5_Mesh& mesh) {
  // Entities count from 1, so namax edges need one more slot for the unused index 0.
  const size_t length = mesh.namax + size_t{1};
  return tableLength(mesh.edges) <= length || resizeTable(mesh, mesh.edges, length, "edges");
}

}  // namespace

int ZEL2D_saveEle(ZEL5_Mesh* mesh, const char* name) {
  if (mesh->nt == 0) return 1;
  OutputFile out = openNodeFile(__func__, *mesh, name, ".ele");
  if (!out.file()) return 0;
  // Gives the points the numbers that numberOf returns below, so it must run before the loop.
  numberPoints(*mesh);
  // The header gives the number of triangles, the corners of each (2 + 1 = 3 in the plane) and one
  // attribute, the reference.
  out.text(countOf(usedTrias(*mesh)), " ", mesh->dim + 1, " 1\n\n");
  int count = 0;
  for (const int k : usedTrias(*mesh)) {
    const ZEL5_MeshTriangle& tria = mesh->trias[k];
    out.line(++count, numberOf(*mesh, tria.v[0]), numberOf(*mesh, tria.v[1]), numberOf(*mesh, tria.v[2]), tria.ref);
  }
  printOut("     NUMBER OF ELEMENT       %8d\n", count);
  return out.close(__func__);
}

int ZEL2D_saveNeigh(ZEL5_Mesh* mesh, const char* name) {
  if (mesh->nt == 0) return 1;
  OutputFile out = openNodeFile(__func__, *mesh, name, ".neigh");
  if (!out.file()) return 0;
  // Adjacency that is missing is built here and stays in the mesh.
  if (!mesh->adja && !ZEL2D_hashTria(mesh)) return reportNodeFileError(__func__, "compute triangle adjacencies");
  const Scratch<int> numbers = elementNumbers(*mesh);
  if (!numbers) return 0;
  out.text(countOf(usedTrias(*mesh)), " ", mesh->dim + 1, "\n\n");
  for (const int k : usedTrias(*mesh)) {
    out.text(numbers[k], " ");
    for (int i = 0; i < 3; ++i) out.text(numbers[neighbour(*mesh, k, i)], " ");
    out.text("\n");
  }
  return out.close(__func__);
}

int ZEL2D_saveEdge(ZEL5_Mesh* mesh, const char* name) {
  // The order matters: the .poly file takes the boundary edges alone, and only then are the inner
  // ones appended for the .edge file.
  if (!dropAppendedEdges(*mesh) || !ZEL5_saveEdge(mesh, name, ".poly")) {
    return reportNodeFileError(__func__, "save boundary edges");
  }
  int appended = 0;
  if (mesh->nt != 0 && !ZEL2D_Get_numberOfNonBdyEdges(mesh, &appended)) {
    return reportNodeFileError(__func__, "count and append internal edges");
  }
  return ZEL5_saveEdge(mesh, name, ".edge");
}

int ZEL2D_saveTetgenMesh(ZEL5_Mesh* mesh, const char* name) {
  return ZEL5_saveNode(mesh, name) && ZEL2D_saveEle(mesh, name) && ZEL2D_saveEdge(mesh, name) &&
         ZEL2D_saveNeigh(mesh, name);
}
