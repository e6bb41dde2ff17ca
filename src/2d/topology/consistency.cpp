/*
 * Tests whether adjacency, tags, references and balls agree with one another, and reports the
 * first disagreement. ZEL5_zel2dChkmsh runs one pass over the used triangles for each group of
 * tests, in an order that lets later passes rely on earlier ones. A test returns false on a fault
 * and prints through a static Once, so a fault of a kind already described still fails the check,
 * but silently. The mesh is only read.
 */
#include "2d/topology/consistency.h"

#include <span>

#include "2d/store/free_lists.h"
#include "2d/topology/balls.h"
#include "common/core/blocks.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/levelset/level.h"

using namespace zel;

namespace {

// The helpers report under the name of the entry point, which __func__ would not give them.
constexpr const char* kRoutine = "ZEL5_zel2dChkmsh";

// The messages name entities as the packed mesh will.
int triaRank(const ZEL5_Mesh& mesh, int k) { return ZEL2D_packedTriaIndex(&mesh, k); }
int pointRank(const ZEL5_Mesh& mesh, int ip) { return ZEL2D_packedPointIndex(&mesh, ip); }

struct Triple {
  int a, b, c;
};

Triple vertexRanks(const ZEL5_Mesh& mesh, int k) {
  const int32_t* v = mesh.trias[k].v;
  return {pointRank(mesh, v[0]), pointRank(mesh, v[1]), pointRank(mesh, v[2])};
}

Triple neighboursOf(const ZEL5_Mesh& mesh, int k) {
  return {neighbour(mesh, k, 0), neighbour(mesh, k, 1), neighbour(mesh, k, 2)};
}

Triple neighbourRanks(const ZEL5_Mesh& mesh, int k) {
  const auto [a, b, c] = neighboursOf(mesh, k);
  return {triaRank(mesh, a), triaRank(mesh, b), triaRank(mesh, c)};
}

void printRow(const char* before, int number, const char* after, Triple row, const char* ending) {
  printErr("%s%d%s: %d %d %d%s", before, number, after, row.a, row.b, row.c, ending);
}

void describeSelfAdjacency(const ZEL5_Mesh& mesh, int k) {
  const int rank = triaRank(mesh, k);
  reportError(kRoutine, "1. at least 1 wrong adjacency %d %d\n", rank, rank);
  printRow("vertices of ", rank, "", vertexRanks(mesh, k), " \n");
  printRow("adj of ", k, "", neighboursOf(mesh, k), " \n");
}

void describeUnusedNeighbour(const ZEL5_Mesh& mesh, int k, int kk) {
  const int rank = triaRank(mesh, k);
  // A corrupt adjacency can lead past the end of the table, so the triangle is read only up to
  // ntmax and is otherwise shown with zero vertices.
  const ZEL5_MeshTriangle unused = kk <= mesh.ntmax ? mesh.trias[kk] : ZEL5_MeshTriangle{};
  reportError(kRoutine, "4. at least 1 invalid adjacent %d %d\n", triaRank(mesh, kk), rank);
  printRow("vertices of ", rank, "", vertexRanks(mesh, k), "\n");
  printRow("vertices adj ", kk, "", {unused.v[0], unused.v[1], unused.v[2]}, " \n");
  printRow("adj of ", rank, "", neighbourRanks(mesh, k), "\n");
}

void describeOneWayAdjacency(const ZEL5_Mesh& mesh, int k, int kk, int back) {
  const int rank = triaRank(mesh, k), otherRank = triaRank(mesh, kk);
  reportError(kRoutine, "2. at least 1 inconsistency in adja array %d %d\n", rank, triaRank(mesh, back));
  printRow("vertices of ", rank, "", vertexRanks(mesh, k), " \n");
  printRow("adj(k) ", otherRank, "", vertexRanks(mesh, kk), " \n");
  printRow("adj(", rank, ")", neighbourRanks(mesh, k), "\n");
  printRow("adj(", otherRank, ")", neighbourRanks(mesh, kk), "\n");
}

bool isAdjacencyMutual(const ZEL5_Mesh& mesh, int k, int i) {
  const int other = facing(mesh, k, i), kk = triaOf(other);
  if (kk == 0) return true;
  if (kk == k) {
    if (static Once once; once.first()) describeSelfAdjacency(mesh, k);
    return false;
  }
  // This must come before the way back is looked up, since the adjacency of an unused triangle
  // says nothing reliable.
  if (!isUsedTria(mesh, kk)) {
    if (static Once once; once.first()) describeUnusedNeighbour(mesh, k, kk);
    return false;
  }
  // The codes hold the side as well as the triangle. If side 2 of triangle 5 leads to side 0 of
  // triangle 9, that side must lead back to side 2 of triangle 5; another side of triangle 5 is a
  // fault.
  if (facing(mesh, other) == codeOf(k, i)) return true;
  if (static Once once; once.first()) describeOneWayAdjacency(mesh, k, kk, triaOf(facing(mesh, other)));
  return false;
}

bool endsShareCurveTags(const ZEL5_Mesh& mesh, int k, int i) {
  static Once once[2][2];
  const auto [a, b] = endsOf(mesh.trias[k], i);
  for (const int bit : {KT_RIDGE, KT_REFERENCE}) {
    if (!(mesh.trias[k].tag[i] & bit)) continue;
    for (const int ip : {a, b}) {
      // An end needs the same bit as the side, unless it is a corner or required. A ridge side
      // thus fails on an end that has only KT_REFERENCE, but passes on one that has only
      // KT_CORNER.
      if (mesh.points[ip].tag & (bit | KT_CORNER | KT_REQUIRED)) continue;
      if (once[bit == KT_RIDGE][ip == a].first()) {
        reportError(kRoutine, "at least 1 tag inconsistency (triangle %d: edge %d, vertex %d)\n", triaRank(mesh, k), i,
                    pointRank(mesh, ip));
      }
      return false;
    }
  }
  return true;
}

bool isRidgeJustOnBoundary(const ZEL5_Mesh& mesh, int k, int i) {
  const bool isRidge = mesh.trias[k].tag[i] & KT_RIDGE;
  // Ridge and missing neighbour must come together: a ridge with a neighbour fails, and so does an
  // open side without the tag. Each of the two cases has its own message.
  if (isRidge == (neighbour(mesh, k, i) == 0)) return true;
  static Once onceUntagged, onceTagged;
  const auto [a, b] = endsOf(mesh.trias[k], i);
  if (!isRidge && onceUntagged.first()) {
    reportError(kRoutine, "at least 1 wrong  edge tag (edge %d in tria %d.)\n", i, triaRank(mesh, k));
  }
  if (isRidge && onceTagged.first()) {
    reportError(kRoutine, "at least 1 edge tagged boundary while it has a neighbour (%d %d).\n", pointRank(mesh, a),
                pointRank(mesh, b));
  }
  return false;
}

bool interfacePartsReferences(const ZEL5_Mesh& mesh, int k, int i) {
  const ZEL5_MeshTriangle& tria = mesh.trias[k];
  const int kk = neighbour(mesh, k, i);
  // Only a KT_REFERENCE side between equal references can fail: 2 against 2 does, 2 against 3 does
  // not. Differing references without the tag pass here. The test of kk for 0 has to precede the
  // read of its reference.
  if (mesh.params.opnbdy || kk == 0 || !(tria.tag[i] & KT_REFERENCE) || mesh.trias[kk].ref != tria.ref ||
      isCutBySides(mesh, codeOf(k, i))) {
    return true;
  }
  if (static Once once; once.first()) {
    const auto [a, b] = endsOf(tria, i);
    reportError(kRoutine, "at least 1 edge tagged ref while both corresponding triangles have same ref (%d %d).\n",
                pointRank(mesh, a), pointRank(mesh, b));
  }
  return false;
}

bool curveIsTaggedBoundary(const ZEL5_Mesh& mesh, int k, int i) {
  const int tag = mesh.trias[k].tag[i];
  if (!isOnCurve(tag)) return true;
  const auto [a, b] = endsOf(mesh.trias[k], i);
  // A curve side must carry the boundary tag itself, and then so must both of its ends.
  if (!isOnBoundary(tag)) {
    if (static Once once; once.first()) {
      reportError(kRoutine, "at least 1 edge (%d %d) tagged %d, but not KT_BDY\n", pointRank(mesh, a),
                  pointRank(mesh, b), tag);
    }
    return false;
  }
  for (const int ip : {a, b}) {
    if (isOnBoundary(mesh.points[ip])) continue;
    if (static Once once[2]; once[ip == a].first()) {
      reportError(kRoutine, "at least 1 edge (%d %d) tagged %d, with a point (%d) not tagged BDY.\n",
                  pointRank(mesh, a), pointRank(mesh, b), tag, pointRank(mesh, ip));
    }
    return false;
  }
  return true;
}

bool isVertexUsed(const ZEL5_Mesh& mesh, int k, int i) {
  const int ip = mesh.trias[k].v[i];
  // The range is tested first, so that a vertex number above np is never used to read a point.
  if (ip <= mesh.np && isUsed(mesh.points[ip])) return true;
  if (static Once once; once.first()) {
    const auto [a, b, c] = vertexRanks(mesh, k);
    reportError(kRoutine, "at least 1 unused vertex %d  %d\n", triaRank(mesh, k), pointRank(mesh, ip));
    printErr("%d %d %d\n", a, b, c);
  }
  return false;
}

// unchecked holds the number of triangles at each point, and 0 once a ball has been found to hold them all: the walk
// from any other of them would find the same.
bool isBallWhole(const ZEL5_Mesh& mesh, int k, int i, int32_t* unchecked) {
  const int ip = mesh.trias[k].v[i];
  if (unchecked[ip] == 0) return true;
  BallList ball;
  const int size = ZEL2D_bouleChk(&mesh, k, i, ball.data());
  // The triangle and its vertex are known to be in use by now, so 0 means more than kMaxBall
  // corners. Such a ball is passed over without a verdict.
  if (size == 0) return true;
  // The list starts at index 1. A corner that holds another vertex shows that the adjacency has
  // joined sides that do not match.
  for (const int corner : std::span(ball).subspan(1, size)) {
    if (vertexAt(mesh, corner) == ip) continue;
    if (static Once once; once.first()) {
      reportError(kRoutine, "at least 1 wrong ball %d, %d\n", pointRank(mesh, ip),
                  pointRank(mesh, vertexAt(mesh, corner)));
    }
    return false;
  }
  // With six triangles at a point, the first walk must find 6, and the zero then spares the other
  // five corners their walk. Where two separate fans of 3 and 2 triangles share a point, the walk
  // finds 3 against 5, and the check fails.
  const int expected = std::exchange(unchecked[ip], 0);
  // The sizes are compared first, so that a whole ball does not use up the only message.
  if (static Once once; size != expected && once.first()) {
    reportError(kRoutine, "at least 1 incorrect ball %d: %d %d\n", pointRank(mesh, ip), size, expected);
  }
  return size == expected;
}

template <class Test>
bool holdsEverywhere(const ZEL5_Mesh& mesh, Test test) {
  for (const int k : usedTrias(mesh)) {
    if (!test(mesh, k, 0) || !test(mesh, k, 1) || !test(mesh, k, 2)) return false;
  }
  return true;
}

bool areBallsWhole(const ZEL5_Mesh& mesh) {
  const auto unchecked = makeScratch<int32_t>(mesh.np + size_t{1});
  // A failed allocation counts as a failed check.
  if (!unchecked) return false;
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const int ip = mesh.trias[k].v[i];
      // A triangle counts once at each vertex, even if it names one twice: with the vertices 4, 4
      // and 7 it adds 1 at point 4, not 2. Vertices above np are skipped to stay inside the array,
      // and are left for isVertexUsed to report.
      if (ip <= mesh.np && localIndexOf(mesh.trias[k], ip) == i) ++unchecked[ip];
    }
  }
  return holdsEverywhere(mesh, [&](const ZEL5_Mesh&, int k, int i) {
    // isVertexUsed has to go first, because isBallWhole uses the vertex as an index into
    // unchecked.
    return isVertexUsed(mesh, k, i) && isBallWhole(mesh, k, i, unchecked.get());
  });
}

}  // namespace

int ZEL5_zel2dChkmsh(ZEL5_Mesh* mesh, int severe, int base) {
  const auto tagsMatchAdjacency = [&](const ZEL5_Mesh&, int k, int i) {
    return (!base || isRidgeJustOnBoundary(*mesh, k, i)) && interfacePartsReferences(*mesh, k, i);
  };
  // Mutual adjacency comes first, because the tag tests read neighbours through it and the ball
  // walks follow it. The first pass that fails ends the check, so later kinds of fault stay unseen
  // until the earlier ones are gone.
  return holdsEverywhere(*mesh, isAdjacencyMutual) && holdsEverywhere(*mesh, endsShareCurveTags) &&
         holdsEverywhere(*mesh, tagsMatchAdjacency) && holdsEverywhere(*mesh, curveIsTaggedBoundary) &&
         (!severe || areBallsWhole(*mesh));
}
