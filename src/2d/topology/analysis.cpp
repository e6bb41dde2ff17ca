/*
 * Prepares a mesh for remeshing: it builds the adjacencies, splits the triangles into sub-domains,
 * tags boundaries and interfaces, and then finds singular points and normals. The split is a flood
 * fill that stops at boundaries and interfaces and tags them, with their end points, on the way.
 * Sides and points shared with quadrilaterals are made required afterwards. Each step builds on
 * the ones before it, and the first failure ends the sequence.
 */
#include "2d/topology/analysis.h"

#include "2d/topology/adjacency.h"
#include "2d/topology/edge_transfer.h"
#include "2d/topology/normals.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/levelset/level.h"

using namespace zel;

namespace {

constexpr int kBoundaryTags = KT_RIDGE | KT_BDY;
constexpr int kInterfaceTags = KT_REFERENCE | KT_BDY;
constexpr int kRequiredForRun = KT_REQUIRED | KT_NOSURF;

// The packing takes KT_REQUIRED away together with KT_NOSURF, so what is required already must not get that bit.
void addTags(int16_t& tag, int bits) { tag |= isRequired(tag) ? bits & ~KT_NOSURF : bits; }

void addTagsToEnds(ZEL5_Mesh& mesh, Ends ends, int bits) {
  addTags(mesh.points[ends.a].tag, bits);
  addTags(mesh.points[ends.b].tag, bits);
}

// Tags the sides of the triangles while it floods one sub-domain after the other.
class Colouring {
 public:
  // The stack has room for every triangle.
  Colouring(ZEL5_Mesh& mesh, int32_t* stack) : mesh_(mesh), stack_(stack) {}

  // Depth-first, with an explicit stack in place of recursion, so that a large sub-domain cannot
  // exhaust the call stack.
  void flood(int seed) {
    ++colour_;
    push(seed);
    while (height_ > 0) {
      const int k = stack_[--height_];
      for (int i = 0; i < 3 && isUsed(mesh_.trias[k]); ++i) visitSide(k, i);
    }
  }

  bool hasBegun() const { return colour_ > 0; }

  void print() const {
    printOut("     Connected component or subdomains: %d \n", colour_);
    printOut("     Tagged edges: %d,  ridges: %d,  refs: %d\n", boundaries_ + interfaces_, boundaries_, interfaces_);
  }

 private:
  void push(int k) {
    // Marking on entry to the stack, not on leaving it, keeps a triangle from being pushed again
    // by another neighbour. This is why one stack entry per triangle is enough.
    mesh_.trias[k].mark = colour_;
    stack_[height_++] = k;
  }

  void visitSide(int k, int i) {
    const int side = codeOf(k, i), other = facing(mesh_, side);
    const Ends ends = endsOf(mesh_.trias[k], i);
    // The merge must come first: the tags passed to the end points and the interface test below
    // both read the merged result.
    if (other != 0) mergeTags(side, other);
    if (const int tag = sideTag(mesh_, side); isOnCurve(tag) || isRequired(tag)) addTagsToEnds(mesh_, ends, tag);

    if (other == 0) {
      tagBoundary(side, ends);
    } else if (isInterface(side, other)) {
      tagInterface(side, other, ends);
    } else if (mesh_.trias[triaOf(other)].mark <= 0) {
      push(triaOf(other));
    }
  }

  int64_t refAt(int side) const { return mesh_.trias[triaOf(side)].ref; }

  void mergeTags(int side, int other) {
    int merged = sideTag(mesh_, side) | sideTag(mesh_, other);
    if (!mesh_.params.opnbdy && refAt(side) == refAt(other) && !isCutBySides(mesh_, side)) {
      // Inside one sub-domain a curve or boundary tag is out of date, so it goes before it can
      // reach the end points. With opnbdy set, such tags may mean an open boundary and are kept.
      merged &= ~(kCurveTags | KT_BDY);
    }
    sideTag(mesh_, side) = sideTag(mesh_, other) = merged;
  }

  bool isInterface(int side, int other) const {
    // The sign of a reference is ignored: 3 and -3 do not make an interface, 3 and 5 do.
    return std::abs(refAt(side)) != std::abs(refAt(other)) || (mesh_.params.opnbdy && sideTag(mesh_, side) != 0) ||
           isCutBySides(mesh_, side);
  }

  void tagBoundary(int side, Ends ends) {
    // Such a side must survive the run unchanged, hence the additional required bits.
    const bool isKept = mesh_.params.nosurf || (sideTag(mesh_, side) & KT_PARBDY);
    const int bits = kBoundaryTags | (isKept ? kRequiredForRun : 0);
    addTags(sideTag(mesh_, side), bits);
    addTagsToEnds(mesh_, ends, bits);
    ++boundaries_;
  }

  void tagInterface(int side, int other, Ends ends) {
    const int bits = kInterfaceTags | (mesh_.params.nosurf ? kRequiredForRun : 0);
    addTags(sideTag(mesh_, side), bits);
    addTags(sideTag(mesh_, other), bits);
    addTagsToEnds(mesh_, ends, bits);
    // An interface is visited from both its triangles but counted from the lower one only: between
    // triangles 4 and 9, the visit from 4 counts.
    interfaces_ += triaOf(other) > triaOf(side);
  }

  ZEL5_Mesh& mesh_;
  int32_t* stack_;
  int height_ = 0;
  int colour_ = 0, boundaries_ = 0, interfaces_ = 0;
};

// The quadrilaterals are not remeshed, so what they share with the triangles must stay.
void requireSidesOfQuads(ZEL5_Mesh& mesh) {
  for (const int q : usedQuads(mesh)) {
    for (int i = 0; i < 4; ++i) {
      const int side = -facingQuad(mesh, q, i);
      // A positive entry is a neighbouring quadrilateral and 0 is nothing; only a negative one
      // holds a triangle's side, as -7 does for side 1 of triangle 2.
      if (side <= 0) continue;
      const auto [a, b] = endsOf(mesh.quads[q], i);
      for (int16_t* tag : {&sideTag(mesh, side), &mesh.quads[q].tag[i], &mesh.points[a].tag, &mesh.points[b].tag}) {
        if (!isRequired(*tag)) *tag |= kRequiredForRun | KT_BDY;
      }
    }
    // The triangles may also touch it in a vertex alone.
    for (const int ip : mesh.quads[q].v) {
      ZEL5_MeshPoint& point = mesh.points[ip];
      // Relies on the curve tags that the flood has given to the points, so the flood must have
      // run.
      if (isOnCurve(point) && !isRequired(point)) point.tag |= kRequiredForRun;
    }
  }
}

bool runSteps(ZEL5_Mesh* mesh) {
  const ZEL5_Params& params = mesh->params;
  if (!ZEL2D_assignEdge(mesh)) return failPhase("Problem in setting boundary");
  if (!ZEL2D_hashTria(mesh)) return failPhase("Hashing problem");
  if (!ZEL2D_hashQuad(mesh)) return failPhase("Quadrilaterals hashing problem");
  // Needs both adjacencies: the triangles' for the flood, and the quadrilaterals' for the sides
  // they share with triangles.
  if (!ZEL2D_setadj(mesh, params.isosurf != 0)) return failPhase("Problem in function setadj");
  if (!ZEL2D_detectSingul(mesh, kEveryCurve)) return failPhase("Problem in identifying singularities");
  if (params.xreg && !ZEL2D_regver(mesh)) return failPhase("Problem in regularizing vertices coordinates");
  // Comes after the optional change of the vertices' coordinates, so that the normals fit the
  // final positions.
  if (!ZEL2D_norver(mesh, kEveryCurve)) return failPhase("Problem in calculating normal vectors");
  if (params.nreg && !ZEL2D_regnor(mesh)) return failPhase("Problem in regularizing normal vectors");
  return true;
}

}  // namespace

int ZEL2D_setadj(ZEL5_Mesh* mesh, int reset) {
  if (isTalkative(*mesh, 5)) printOut("  ** SETTING TOPOLOGY\n");
  const auto stack = makeRawScratch<int32_t>(mesh->nt + size_t{1});
  if (!stack) return 0;
  // Without a reset, triangles that carry a mark from before do not start a flood of their own.
  for (int k = 1; reset && k <= mesh->nt; ++k) mesh->trias[k].mark = 0;

  Colouring colouring(*mesh, stack.get());
  for (const int k : usedTrias(*mesh)) {
    // The second condition makes the first used triangle start a flood even if it already has a
    // mark.
    if (mesh->trias[k].mark == 0 || !colouring.hasBegun()) colouring.flood(k);
  }
  requireSidesOfQuads(*mesh);
  if (loudness(*mesh) > 4) colouring.print();
  return 1;
}

int ZEL2D_analyseMesh(ZEL5_Mesh* mesh) {
  const bool succeeded = runSteps(mesh);
  // Released on failure too, so that the next analysis builds it anew; the triangles' adjacency
  // stays in the mesh.
  releaseTable(*mesh, mesh->adjq);
  return succeeded;
}
