// The common layer's adjacency builder, for triangulations that need not be manifold.
#include "common/core/edge_hash.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"

using namespace zel;

namespace {

// Sizes the hash from the number of points: 10 points give 37.1, cut to 37, plus 1, so 38 items.
// The added 1 keeps the request above zero for an empty mesh.
constexpr double kItemsPerPoint = 3.71;

bool liesBetweenPartitions(int tag) { return (tag & KT_PARBDY) && !(tag & KT_PARBDYBDY); }

// What one run of the pairing shares between its steps. adja is the caller's table, which need not
// be mesh.adja, so facing is called with it and not with the mesh.
struct Pairing {
  ZEL5_Mesh& mesh;
  int32_t* adja;
  ZEL5_EdgeHash& hash;
  bool preferIso;
  int duplicates = 0;
  int nonManifold = 0;
};

void link(int32_t* adja, int side, int other) {
  facing(adja, side) = other;
  facing(adja, other) = side;
}

// Handles a side whose edge already has a linked pair. Say sides 3 and 6 face each other and side
// 9 comes third: normally that pair stays and 9 gets no link. With preferIso, and triangle 3 of
// reference isoref or negative, 9 and 3 are linked and 6 becomes a boundary. In both cases all
// three sides are tagged.
void addThirdSide(Pairing& pairing, int side, int first) {
  ZEL5_Mesh& mesh = pairing.mesh;
  // Read before link can overwrite it, as the displaced side is needed for its tag as well.
  const int second = facing(pairing.adja, first);
  const int ref = mesh.trias[triaOf(side)].ref;
  if (pairing.preferIso && (ref == mesh.params.isoref || ref < 0)) {
    facing(pairing.adja, second) = 0;
    link(pairing.adja, side, first);
  }
  for (const int code : {side, first, second}) sideTag(mesh, code) |= KT_NONMANIFOLD;
  ++pairing.nonManifold;
}

// The item holds the first side that met the edge, which may be this one.
void meetEdge(Pairing& pairing, int side, ZEL5_EdgeHashItem& item) {
  const int first = item.value;
  if (first == side) {
    // aux goes up once for each side accepted at the edge; a duplicate triangle adds nothing.
    ++item.aux;
  } else if (vertexAt(pairing.mesh, first) == vertexAt(pairing.mesh, side)) {
    // Same edge and same opposite vertex make the same triangle. Clearing v[0] takes it out of
    // use, which also ends the loop over its sides in pairSides.
    pairing.mesh.trias[triaOf(side)].v[0] = 0;
    ++pairing.duplicates;
  } else if (facing(pairing.adja, first) == 0) {
    link(pairing.adja, side, first);
    ++item.aux;
  } else if (facing(pairing.adja, side) != first) {
    addThirdSide(pairing, side, first);
    ++item.aux;
  }
}

bool pairSides(Pairing& pairing, const char* routine) {
  ZEL5_Mesh& mesh = pairing.mesh;
  ++mesh.stamp;
  for (const int k : usedTrias(mesh)) {
    ZEL5_MeshTriangle& tria = mesh.trias[k];
    tria.splitMask = 0;
    tria.stamp = mesh.stamp;
    for (int i = 0; i < 3 && isUsed(tria); ++i) {
      // Such a side never enters the hash, so tagTrueBoundaries can later tell whether an ordinary
      // side has the same edge.
      if (liesBetweenPartitions(tria.tag[i])) continue;
      const auto [a, b] = endsOf(tria, i);
      ZEL5_EdgeHashItem* item = findOrAddEdge(mesh, pairing.hash, a, b, codeOf(k, i), routine);
      if (!item) return false;
      meetEdge(pairing, codeOf(k, i), *item);
    }
  }
  return true;
}

// An edge between partitions that another triangle has as an ordinary side is also a true boundary.
void tagTrueBoundaries(const Pairing& pairing) {
  ZEL5_Mesh& mesh = pairing.mesh;
  forEachSide(mesh, [&](int k, int i) {
    if (!liesBetweenPartitions(mesh.trias[k].tag[i])) return;
    const Ends ends = endsOf(mesh.trias[k], i);
    const int first = ZEL5_hashFind(&pairing.hash, ends.a, ends.b);
    // 0 means that no ordinary side was entered for this edge, so it stays a plain partition edge.
    if (first == 0) return;
    sideTag(mesh, first) |= KT_PARBDYBDY | KT_BDY;
    if (const int second = facing(pairing.adja, first)) sideTag(mesh, second) |= KT_PARBDYBDY;
    tagEnds(mesh, ends, KT_PARBDYBDY);
  });
}

// Runs after the pairing is complete, because a third side also tags two sides of triangles
// visited earlier.
void tagNonManifoldPoints(ZEL5_Mesh& mesh) {
  forEachSide(mesh, [&](int k, int i) {
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    if (tria.tag[i] & KT_NONMANIFOLD) tagEnds(mesh, endsOf(tria, i), KT_NONMANIFOLD);
  });
}

void printFindings(const Pairing& pairing) {
  if (loudness(pairing.mesh) <= 5 || pairing.nonManifold + pairing.duplicates == 0) return;
  printOut("  ## ");
  flushOut();
  if (pairing.nonManifold > 0) printOut("[non-manifold model]  ");
  if (pairing.duplicates > 0) printOut(" %d duplicate removed", pairing.duplicates);
  printOut("\n");
}

}  // namespace

int ZEL5_zelHashTria(ZEL5_Mesh* mesh, int32_t* adja, ZEL5_EdgeHash* hash, int preferIso) {
  if (!createEdgeHash(*mesh, *hash, mesh->np, static_cast<int64_t>(kItemsPerPoint * mesh->np) + 1)) return 0;
  if (mesh->params.debug) printOut("  h- stage 1: init\n");

  Pairing pairing{*mesh, adja, *hash, preferIso != 0};
  if (!pairSides(pairing, __func__)) {
    // Only a failed pairing releases the items here; after success the filled hash stays with the
    // caller.
    releaseTable(*mesh, hash->items);
    return 0;
  }
  tagTrueBoundaries(pairing);
  tagNonManifoldPoints(*mesh);

  printFindings(pairing);
  if (mesh->params.debug) printOut("  h- completed.\n");
  return 1;
}
