#include "2d/generate/enforcement.h"

#include <array>
#include <cstdlib>
#include <span>

#include "2d/generate/segment.h"
#include "2d/operators/swap.h"
#include "2d/store/free_lists.h"
#include "2d/topology/anchors.h"
#include "common/core/entities.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

constexpr const char* kEnforcement = "ZEL2D_bdryenforcement";

constexpr double kQualityBound = 10000.0;
constexpr int kPresent = -1;  // the origin of an edge that needs no swap

bool isSide(const ZEL5_Mesh& mesh, const ZEL5_MeshEdge& edge) {
  return areJoined(mesh, anchorOf(mesh, edge.a), edge.a, edge.b);
}

void reportMissing(const ZEL5_Mesh& mesh, int ia) {
  reportError(kEnforcement,
              "edge %d (%d %d) is missing from the triangulation. Check that it crosses no other edge and passes"
              " through no point.\n",
              ia, ZEL2D_packedPointIndex(&mesh, mesh.edges[ia].a), ZEL2D_packedPointIndex(&mesh, mesh.edges[ia].b));
}

// Sets the origin of every edge, whatever an earlier run has left there.
bool findMissingEdges(ZEL5_Mesh& mesh) {
  int present = 0;
  for (const int ia : usedEdges(mesh)) {
    ZEL5_MeshEdge& edge = mesh.edges[ia];
    if (anchorOf(mesh, edge.a) == 0) {
      if (static Once once; once.first()) {
        reportError(kEnforcement, "at least 1 wrong ball (point %d of triangle %d).\n",
                    ZEL2D_packedPointIndex(&mesh, edge.a), 0);
      }
      reportMissing(mesh, ia);
      return false;
    }
    edge.origin = isSide(mesh, edge) ? kPresent : anchorOf(mesh, edge.a);
    if (edge.origin == kPresent) {
      ++present;
    } else if (static Once once; mesh.params.verbosity > 5 && once.first()) {
      reportWarning(kEnforcement, "at least 1 missing edge (%d %d).\n", ZEL2D_packedPointIndex(&mesh, edge.a),
                    ZEL2D_packedPointIndex(&mesh, edge.b));
    }
  }
  if (present != mesh.na && mesh.params.verbosity > 5) {
    printOut(" ** number of missing edges : %d\n", mesh.na - present);
  }
  return true;
}

// A swap keeps the numbers of its triangles, so those that are still crossed are always in the list.
Local drawCrossed(const ZEL5_Mesh& mesh, std::span<const int> sides) {
  size_t j = std::rand() % sides.size();
  for (size_t tried = 0; tried < sides.size() && !isCrossed(mesh, triaOf(sides[j])); ++tried) {
    if (++j == sides.size()) j = 0;
  }
  return decode(sides[j]);
}

// Points of one straight line, once scaled, can span a triangle of tiny positive area, which unscaling flattens again.
bool wouldFlatten(const ZEL5_Mesh& mesh, const Diamond& pair) {
  return areCollinear(mesh, pair.a, pair.b, pair.d) || areCollinear(mesh, pair.a, pair.d, pair.c);
}

// Tries the sides of a crossed triangle, from the given one, and swaps the first that allows it.
bool swapWithCrossed(ZEL5_Mesh& mesh, const ZEL5_Sol* met, Local first, std::array<int, 3>& list2) {
  const int k = first.k;
  for (const int i : {first.i, triNext[first.i], triPrev[first.i]}) {
    if (!isCrossed(mesh, neighbour(mesh, k, i))) continue;
    if (!wouldFlatten(mesh, diamondAt(mesh, k, i)) &&
        ZEL2D_swapEnforce(&mesh, met, k, i, kQualityBound, list2.data())) {
      return true;
    }
    if (static Once once; mesh.params.debug && once.first()) {
      reportWarning(kEnforcement, "unable to swap at least 1 edge.\n");
    }
  }
  return false;
}

// Marks a triangle anew after its swap, and returns how many are still crossed.
int recount(ZEL5_Mesh& mesh, const ZEL5_MeshEdge& edge, int k, int crossed) {
  const int cut = ZEL2D_triaCutBySeg(&mesh, k, edge.a, edge.b);
  setCrossed(mesh, k, cut > 0);
  if (cut == kHasAsSide) return crossed - 2;
  if (cut > 0) {
    if (mesh.params.debug) printOut("  ** tr intersected %d \n", k);
    return crossed;
  }
  if (static Once once; mesh.params.debug && once.first()) {
    reportWarning(kEnforcement, "at least 1 triangle (%d) not intersected ==> %d\n", ZEL2D_packedTriaIndex(&mesh, k),
                  crossed - 1);
  }
  return crossed - 1;
}

// Random swaps seldom need more than a few times the square of the number of triangles.
int attemptLimit(int crossed) { return 1000000 + 20 * crossed * crossed; }

bool swapUntilSide(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_MeshEdge& edge, std::span<const int> sides) {
  std::srand(static_cast<unsigned>(swapClock(nullptr)));
  int crossed = std::ssize(sides);
  const int limit = attemptLimit(crossed);
  for (int attempt = 0; attempt < limit && crossed > 0; ++attempt) {
    std::array<int, 3> list2{};
    if (!swapWithCrossed(mesh, met, drawCrossed(mesh, sides), list2)) continue;
    for (const int k : {list2[1], list2[2]}) {
      anchorVertices(mesh, k);
      crossed = recount(mesh, edge, k, crossed);
    }
  }
  return crossed <= 0;
}

bool enforce(ZEL5_Mesh& mesh, const ZEL5_Sol* met, const ZEL5_MeshEdge& edge) {
  const bool debug = mesh.params.debug;
  if (debug) printOut("\n  -- edge enforcement %d %d\n", edge.a, edge.b);
  CrossedList list;
  int kdep = anchorOf(mesh, edge.a);
  const int located = ZEL2D_locateEdge(&mesh, edge.a, edge.b, &kdep, list.data());
  if (located == 0) {
    if (static Once once; debug && once.first()) reportError(kEnforcement, "at least 1 edge not found.\n");
    return false;
  }
  if (located == kFoundAsSide) {
    if (static Once once; debug && once.first()) reportWarning(kEnforcement, "existing edge.\n");
    return true;
  }

  const int crossed = -located;
  if (crossed > kMaxCrossed) {
    if (static Once once; once.first()) {
      reportError(kEnforcement, "at least 1 edge intersecting too many triangles (%d)\n", crossed);
    }
    return false;
  }
  if (static Once once; crossed < 2 && debug && once.first()) reportWarning(kEnforcement, "few edges... %d\n", crossed);
  return swapUntilSide(mesh, met, edge, std::span(list).first(crossed));
}

// Reports the first edge that fails the test.
template <class Test>
bool holdsForEveryEdge(const ZEL5_Mesh& mesh, Test test) {
  for (const int ia : usedEdges(mesh)) {
    if (test(mesh.edges[ia])) continue;
    reportMissing(mesh, ia);
    return false;
  }
  return true;
}

}  // namespace

int ZEL2D_bdryenforcement(ZEL5_Mesh* mesh, const ZEL5_Sol* met) {
  anchorAllVertices(*mesh);
  if (!findMissingEdges(*mesh)) return 0;

  const auto becomesSide = [&](const ZEL5_MeshEdge& edge) {
    return edge.origin == kPresent || enforce(*mesh, met, edge);
  };
  // Of two edges that cross, the later one takes the earlier one away.
  const auto isStillSide = [&](const ZEL5_MeshEdge& edge) { return isSide(*mesh, edge); };
  if (!holdsForEveryEdge(*mesh, becomesSide) || !holdsForEveryEdge(*mesh, isStillSide)) return 0;
  clearAnchors(*mesh);
  return 1;
}
