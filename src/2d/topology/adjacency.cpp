/*
 * Finds, for each side of a triangle or quadrilateral, the side across the same edge. Sides are
 * first chained into hash buckets inside the adjacency table itself, then a downward pass replaces
 * the links by codes of neighbours, or by 0. Triangles must be paired first, because the
 * quadrilaterals' remaining free sides are then matched against the triangles' free sides. That
 * last link is held by the quadrilateral alone; the triangle's entry stays 0.
 */
#include "2d/topology/adjacency.h"

#include <algorithm>
#include <climits>

#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/platform.h"

using namespace zel;

namespace {

// Stored negated like any slot. INT32_MAX can be negated and back without overflow, which
// INT32_MIN could not.
constexpr int kEndOfChain = INT32_MAX;

// Pairs the sides of one kind of element with no storage but the heads: until a side is paired, its entry in the
// adjacency is the negated slot of the side before it in its bucket.
template <class Element>
class SidePairer {
 public:
  SidePairer(const Element* elements, int count, int32_t* adjacency)
      : elements_(elements), count_(count), adjacency_(adjacency) {}

  // heads has room for an entry for each element.
  void chain(int32_t* heads) const {
    std::fill_n(heads, count_, -kEndOfChain);
    for (int slot = 1; slot <= kSides * count_; ++slot) {
      // The entry of an unused element stays 0, which the pairing passes over; the table must
      // therefore arrive zeroed.
      if (!isUsed(elements_[codeAt(slot) / kSides])) continue;
      const auto [a, b] = sortedEndsAt(slot);
      // If slots 2 and 5 are alone in a bucket, entry 2 gets the end mark and entry 5 gets -2.
      // Links thus always lead to lower slots.
      adjacency_[slot] = std::exchange(heads[bucketOf(a, b, count_)], -slot);
    }
  }

  // Where more than two sides share an edge, they pair two by two from the highest down.
  void pair() const {
    // Going down, every link still to be followed leads to a slot not yet visited. In the example,
    // slot 5 takes twin 2: entry 5 becomes 4 and entry 2 becomes 7.
    for (int slot = kSides * count_; slot > 0; --slot) {
      if (slot > kSides * kLookahead) prefetchLink(slot - kSides * kLookahead);
      if (adjacency_[slot] >= 0) continue;
      const int twin = unlinkTwin(slot);
      adjacency_[slot] = twin != 0 ? codeAt(twin) : 0;
      if (twin != 0) adjacency_[twin] = codeAt(slot);
    }
  }

 private:
  static constexpr int kSides = std::extent_v<decltype(Element::v)>;

  // Slots start at 1, codes at kSides. Slot 5 of the triangles has code 7, that is 3 * 2 + 1: side
  // 1 of triangle 2.
  static int codeAt(int slot) { return slot + kSides - 1; }

  std::pair<int, int> sortedEndsAt(int slot) const {
    const auto [a, b] = endsOf(elements_[codeAt(slot) / kSides], codeAt(slot) % kSides);
    // Sorting makes the two sides of an edge compare equal even when their elements run along it
    // in opposite directions.
    return std::minmax(a, b);
  }

  void prefetchLink(int slot) const {
    const int other = -adjacency_[slot];
    // A paired or empty entry holds no link, and the end mark would address far beyond the table.
    if (other <= 0 || other == kEndOfChain) return;
    prefetch(&adjacency_[other]);
    prefetch(elements_[codeAt(other) / kSides].v);
  }

  // Takes the nearest lower side of the same edge out of the chain; 0 when there is none.
  int unlinkTwin(int slot) const {
    const auto ends = sortedEndsAt(slot);
    for (int before = slot, other = -adjacency_[slot]; other != kEndOfChain;
         before = other, other = -adjacency_[other]) {
      if (sortedEndsAt(other) != ends) continue;
      // The twin's entry is about to become a code, so later walks through this bucket must no
      // longer pass through it.
      adjacency_[before] = adjacency_[other];
      return other;
    }
    return 0;
  }

  const Element* elements_;
  int count_;
  int32_t* adjacency_;
};

bool pairQuads(ZEL5_Mesh& mesh) {
  const auto heads = makeScratch<int32_t>(mesh.nq);
  if (!heads) return false;
  const SidePairer pairer(mesh.quads, mesh.nq, mesh.adjq);
  if (mesh.params.debug) printOut("  h- stage 1: init\n");
  pairer.chain(heads.get());
  if (mesh.params.debug) printOut("  h- stage 2: adjacencies\n");
  pairer.pair();
  return true;
}

bool glueQuadsToTrias(ZEL5_Mesh& mesh) {
  EdgeHash freeSides(mesh);
  if (!freeSides.create(static_cast<int64_t>(0.51 * mesh.nt), static_cast<int64_t>(1.51 * mesh.nt))) return false;
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(mesh.trias[k], i);
      if (!hasNeighbour(mesh, k, i) && !freeSides.insert(a, b, codeOf(k, i))) return false;
    }
  }
  for (const int q : usedQuads(mesh)) {
    for (int i = 0; i < 4; ++i) {
      const auto [a, b] = endsOf(mesh.quads[q], i);
      // Only sides without a neighbouring quadrilateral are looked up. The minus sign tells a
      // triangle's side from a quadrilateral's.
      if (facingQuad(mesh, q, i) == 0) facingQuad(mesh, q, i) = -freeSides.find(a, b);
    }
  }
  return true;
}

}  // namespace

namespace zel {

bool allocateAdjacency(ZEL5_Mesh& mesh) {
  return allocateTable(mesh, mesh.adja, adjacencyLength(mesh.ntmax), "adjacency table", OnRefusal::exitLine);
}

bool rebuildAdjacency(ZEL5_Mesh& mesh) {
  // ZEL2D_hashTria returns at once when a table exists, so the old one has to go first.
  releaseTable(mesh, mesh.adja);
  return ZEL2D_hashTria(&mesh);
}

}  // namespace zel

int ZEL2D_hashTria(ZEL5_Mesh* mesh) {
  if (mesh->adja) return 1;
  if (mesh->nt == 0 || !mesh->trias) return 0;
  const auto heads = makeScratch<int32_t>(mesh->nt);
  if (!heads || !allocateAdjacency(*mesh)) return 0;
  const SidePairer pairer(mesh->trias, mesh->nt, mesh->adja);
  pairer.chain(heads.get());
  pairer.pair();
  return 1;
}

int ZEL2D_hashQuad(ZEL5_Mesh* mesh) {
  if (mesh->nq == 0) return 1;
  if (mesh->adjq) {
    if (isTalkative(*mesh, 3)) {
      reportWarning(__func__,
                    "no re-build of adjacencies of quadrangles. mesh->adjq must be freed to enforce analysis.\n");
    }
    return 1;
  }
  if (isTalkative(*mesh, 5)) printOut("  ** SETTING QUAD ADJACENCY\n");
  const size_t length = size_t{4} * mesh->nq + 5;
  if (!allocateTable(*mesh, mesh->adjq, length, "quad adjacency table", OnRefusal::exitLineOnStderr)) return 0;
  if (pairQuads(*mesh) && glueQuadsToTrias(*mesh)) return 1;
  // A table left half built would pass for a finished one at the next call.
  releaseTable(*mesh, mesh->adjq);
  return 0;
}
