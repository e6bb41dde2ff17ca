/*
 * Cuts a triangle into two, three or four along tables of children that are written for one
 * orientation; a rotation taken from the split mask turns table slots into the triangle's own
 * indices. A check builds the children one by one in the scratch triangle and tests their
 * orientation, while a split writes the first child over the parent and the others into free
 * slots. Both read the mask and a split clears it, so the check has to come first. Callers with
 * many triangles reserve room for the whole pass beforehand.
 */
#include "2d/operators/split_patterns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "2d/operators/scratch.h"
#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "2d/topology/quality.h"
#include "common/core/entities.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

// A pattern is written for the slots a, b, c of a triangle: its vertices, counter-clockwise from a chosen one.
enum Node { va, vb, vc, ma, mb, mc };  // the vertices, and the points on the opposite sides
// Bits by slot of the pattern, not by side of the triangle; they match bitOfSide(slot).
enum Side { sideA = 1, sideB = 2, sideC = 4 };

struct Child {
  std::array<Node, 3> nodes;
  int newSides;  // the others lie on the parent's side of the same slot, and keep its tag and reference
};

// In a child, side n lies opposite node n. For {va, vb, ma}, side 0 is b-ma, half of the parent's
// side a, side 1 is the cut ma-a and so new, and side 2 is the parent's whole side c.
constexpr Child kOneSide[] = {{{va, vb, ma}, sideB}, {{va, ma, vc}, sideC}};
// The corner at a comes off, and the remaining quadrilateral is cut from mc to c, whatever its
// shape.
constexpr Child kTwoSides[] = {{{va, mc, mb}, sideA}, {{mc, vb, vc}, sideB}, {{mb, mc, vc}, sideA | sideC}};
constexpr Child kThreeSides[] = {
    {{va, mc, mb}, sideA}, {{mc, vb, ma}, sideB}, {{mb, ma, vc}, sideC}, {{mb, mc, ma}, sideA | sideB | sideC}};

struct Pattern {
  std::span<const Child> children;
  int splitSides;
  int slotA;

  // With slotA = 2, slots 0, 1, 2 are the local indices 2, 0, 1. A rotation keeps the vertices
  // counter-clockwise.
  int localIndex(int slot) const { return (slotA + slot) % 3; }
};

// Side a is the one with the point.
Pattern oneSide(int mask) { return {kOneSide, sideA, mask == 2 ? 1 : mask == 4 ? 2 : 0}; }
// Side a is the one without.
Pattern twoSides(int mask) { return {kTwoSides, sideB | sideC, mask == 5 ? 1 : mask == 3 ? 2 : 0}; }
Pattern threeSides() { return {kThreeSides, sideA | sideB | sideC, 0}; }

// One bit per side, so mask 5 gives 2 points.
int pointCountOf(const ZEL5_MeshTriangle& tria) { return std::popcount(static_cast<unsigned>(tria.splitMask)); }

// Slot n of the child is stored at the same local index as slot n of the parent. That is why a
// side lying on a parent's side needs no copying: its tag and reference are already in place.
ZEL5_MeshTriangle childOf(const ZEL5_MeshTriangle& parent, const Pattern& pattern, const Child& child, const int* vx) {
  ZEL5_MeshTriangle tria = parent;
  for (int slot = 0; slot < 3; ++slot) {
    const int i = pattern.localIndex(slot);
    const Node node = child.nodes[slot];
    // Nodes below ma are vertices; for the others, node - ma is the slot of the side that holds
    // the point.
    tria.v[i] = node < ma ? parent.v[pattern.localIndex(node)] : vx[pattern.localIndex(node - ma)];
    // A cut runs through the inside, so it must not inherit the mark of the curve that the parent
    // had at this index.
    if (child.newSides & bitOfSide(slot)) tria.edg[i] = tria.tag[i] = 0;
  }
  return tria;
}

// Stops at the first child that is clockwise or flatter than kTiny. It overwrites the scratch
// triangle, so nothing kept there survives the call.
bool isValid(ZEL5_Mesh& mesh, int k, const Pattern& pattern, const int* vx) {
  return std::ranges::all_of(pattern.children, [&](const Child& child) {
    mesh.trias[kScratchTria] = childOf(mesh.trias[k], pattern, child, vx);
    return ZEL2D_triaOrientation(&mesh, &mesh.trias[kScratchTria]) >= kTiny;
  });
}

bool split(ZEL5_Mesh& mesh, int k, const Pattern& pattern, const int* vx, const char* routine) {
  // Cleared before the copy, so that the children inherit an empty mask. The pattern was already
  // chosen from the old one.
  mesh.trias[k].splitMask = 0;
  // A copy, not a reference: the first child overwrites slot k while the others are still to be
  // built from the parent.
  const ZEL5_MeshTriangle parent = mesh.trias[k];
  for (int slot = 0; slot < 3; ++slot) {
    const int i = pattern.localIndex(slot);
    // The new point takes the reference of the side it lies on; without a positive one it keeps
    // its own.
    if ((pattern.splitSides & bitOfSide(slot)) && parent.edg[i] > 0) mesh.points[vx[i]].ref = parent.edg[i];
  }

  const auto added = pattern.children.subspan(1);
  // Reserved before the first write to the triangle, so that a failure leaves it whole.
  if (!reserveTrias(mesh, std::ssize(added), routine)) {
    reportNoTria();
    return false;
  }
  mesh.trias[k] = childOf(parent, pattern, pattern.children.front(), vx);
  for (const Child& child : added) mesh.trias[ZEL2D_takeFreeTria(&mesh)] = childOf(parent, pattern, child, vx);
  return true;
}

}  // namespace

int ZEL2D_split1_check(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return isValid(*mesh, k, oneSide(mesh->trias[k].splitMask), vx);
}

// Mask 5 has points on sides 0 and 2, so slot a is local index 1 and slots b and c are 2 and 0.
int ZEL2D_split2_check(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return isValid(*mesh, k, twoSides(mesh->trias[k].splitMask), vx);
}

int ZEL2D_split3_check(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return isValid(*mesh, k, threeSides(), vx);
}

int ZEL2D_split1(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return split(*mesh, k, oneSide(mesh->trias[k].splitMask), vx, __func__);
}

int ZEL2D_split2(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return split(*mesh, k, twoSides(mesh->trias[k].splitMask), vx, __func__);
}

int ZEL2D_split3(ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, int k, const int* vx) {
  return split(*mesh, k, threeSides(), vx, __func__);
}

namespace zel {

// The default takes three points, but a mask of 0 would end there too and read vx for sides
// without a point.
bool splitIsValid(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, const int* vx) {
  switch (pointCountOf(mesh.trias[k])) {
    case 1: return ZEL2D_split1_check(&mesh, met, k, vx);
    case 2: return ZEL2D_split2_check(&mesh, met, k, vx);
    default: return ZEL2D_split3_check(&mesh, met, k, vx);
  }
}

bool splitByMask(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, const int* vx) {
  switch (pointCountOf(mesh.trias[k])) {
    case 1: return ZEL2D_split1(&mesh, met, k, vx);
    case 2: return ZEL2D_split2(&mesh, met, k, vx);
    default: return ZEL2D_split3(&mesh, met, k, vx);
  }
}

// Each point adds one triangle to the triangle that it splits.
bool reserveForSplits(ZEL5_Mesh& mesh, const char* routine) {
  // Masks 3 and 4 on two triangles ask for 2 + 1 = 3 new ones; a mask of 0 adds nothing.
  int count = 0;
  for (const int k : usedTrias(mesh)) count += pointCountOf(mesh.trias[k]);
  if (reserveTrias(mesh, count, routine)) return true;
  reportNoTria();
  return false;
}

}  // namespace zel
