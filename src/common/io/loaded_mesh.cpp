/*
 * Brings a mesh that has just been read into the state that the rest of the program expects.
 * Vertices of elements are put in use, and elements of negative orientation are turned by swapping
 * two vertices. Coordinates and elements must both be in place first. The work differs between
 * plane and space, and the number turned goes back to the caller, which reports it.
 */
#include "common/io/loaded_mesh.h"

#include <algorithm>
#include <utility>

#include "common/algebra/vec2.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "zel2d/common/vectors.h"

using namespace zel;

namespace {

constexpr const char* kFrame = "     $$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$ \n";

int adoptPlanarElements(ZEL5_Mesh& mesh) {
  for (int k = 1; k <= mesh.nt; ++k) {
    if (mesh.params.iso) mesh.trias[k].ref = 0;
    // Cleared before adoptPlanarTrias, which swaps vertices but leaves edg alone.
    std::ranges::fill(mesh.trias[k].edg, 0);
  }
  for (int k = 1; k <= mesh.nq; ++k) markVerticesUsed(mesh, mesh.quads[k].v);
  return adoptPlanarTrias(mesh);
}

int adoptSpatialElements(ZEL5_Mesh& mesh) {
  // With tetrahedra present, a point that only triangles use is not put in use here.
  if (mesh.ne == 0) {
    for (const int k : usedTrias(mesh)) markVerticesUsed(mesh, mesh.trias[k].v);
  }
  int turned = 0;
  for (const int k : usedTetras(mesh)) {
    ZEL5_MeshTetra& tetra = mesh.tetras[k];
    markVerticesUsed(mesh, tetra.v);
    if (mesh.params.iso) tetra.ref = 0;
    if (ZEL5_signedVolumeTet(mesh.points, tetra.v) < 0) {
      // Exchanging two vertices changes the sign of the volume and nothing else. A tetrahedron of
      // volume 0 is left as it is.
      std::swap(tetra.v[2], tetra.v[3]);
      ++turned;
    }
  }
  return turned;
}

}  // namespace

int ZEL5_checkLoadedMshMesh(ZEL5_Mesh* mesh, int nref) {
  reportNegativeReferences(nref, " ");
  reportReoriented(mesh->dim == 2 ? adoptPlanarElements(*mesh) : adoptSpatialElements(*mesh));
  mesh->nReoriented = 0;
  // Prisms only have their vertices put in use; their orientation is not examined.
  for (int k = 1; k <= mesh->npr; ++k) markVerticesUsed(*mesh, mesh->prisms[k].v);
  if (loudness(*mesh) > 3) {
    printCount("VERTICES", mesh->np);
    printCountIfAny("TETRAHEDRA", mesh->ne);
    printCountIfAny("PRISMS", mesh->npr);
    printCountIfAny("TRIANGLES", mesh->nt);
    printCountIfAny("QUADRILATERALS", mesh->nq);
    printCountIfAny("EDGES", mesh->na);
  }
  return 1;
}

namespace zel {

void markAllPointsUsed(ZEL5_Mesh& mesh) {
  for (int ip = 1; ip <= mesh.np; ++ip) markUsed(mesh.points[ip]);
}

int adoptPlanarTrias(ZEL5_Mesh& mesh) {
  int turned = 0;
  for (int k = 1; k <= mesh.nt; ++k) {
    auto& v = mesh.trias[k].v;
    markVerticesUsed(mesh, v);
    // The triangle (0,0), (0,1), (1,0) runs clockwise and becomes (0,0), (1,0), (0,1). One of zero
    // area is not turned.
    if (orientation(mesh, v[0], v[1], v[2]) < 0) {
      std::swap(v[1], v[2]);
      ++turned;
    }
  }
  return turned;
}

void reportReoriented(int count) {
  if (count <= 0) return;
  printOut("\n%s         BAD ORIENTATION : vol < 0 -- %8d element(s) reoriented\n%s\n", kFrame, count, kFrame);
}

// Only prints; the references themselves are not changed here.
void reportNegativeReferences(int count, const char* separator) {
  if (count <= 0) return;
  printOut("\n%s         WARNING : %d entities with unexpected refs (ref< 0).", kFrame, count);
  printOut("%sWe take their absolute values.\n%s\n", separator, kFrame);
}

}  // namespace zel
