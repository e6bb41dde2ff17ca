/*
 * Collects what lies round one vertex: its corners, its triangles, its neighbours along a curve,
 * or the normal at its region's border. Each routine hands a visitor to a walk of ball_walk.h; a
 * visitor that returns false ends the walk as WalkEnd::stopped, and the routine decides what that
 * means for its result. The walks follow the adjacency, so it must be up to date before a call.
 */
#include "2d/topology/balls.h"

#include <optional>

#include "2d/store/free_lists.h"
#include "2d/topology/ball_walk.h"
#include "common/algebra/vec2.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/levelset/level.h"

using namespace zel;

namespace {

// Fills a caller's list with at most kMaxBall entries.
struct Listing {
  int* list;
  int count = 0;

  bool isFull() const { return count == kMaxBall; }
  bool add(int entry) {
    // Entry 1024 is refused instead of written, and the false ends the walk. A ball of exactly
    // 1023 still fits, since its walk ends before another entry is offered.
    if (isFull()) return false;
    list[count++] = entry;
    return true;
  }
};

// The two neighbours of a point along its curve.
struct CurveNeighbours {
  int first = 0, second = 0;
  bool hasThird = false;

  void meet(int ip) {
    // An inner side is met from both of its triangles, so a repeat must not count as a further
    // neighbour.
    if (ip == first || ip == second) return;
    if (first == 0) {
      first = ip;
    } else if (second == 0) {
      second = ip;
    } else {
      hasThird = true;
    }
  }
};

// The references r and -r are one region, unless a curve parts them.
bool boundsRegion(const ZEL5_Mesh& mesh, int k, int i) {
  if (!hasNeighbour(mesh, k, i)) return true;
  const ZEL5_MeshTriangle& tria = mesh.trias[k];
  if (mesh.params.opnbdy) return tria.tag[i] != 0;
  if (isCutBySides(mesh, codeOf(k, i))) return true;
  // Beside reference 3, a 4 always bounds, a 3 does not, and a -3 does so only across a curve
  // side. The 64-bit copy lets even the lowest int be negated without overflow.
  const int64_t beyond = mesh.trias[neighbour(mesh, k, i)].ref;
  return beyond != tria.ref && (-beyond != tria.ref || isOnCurve(tria.tag[i]));
}

// The first side, turning one way, that bounds the region of the start; none when the turn goes full circle.
template <Turn turn>
std::optional<Spoke> regionBorder(const ZEL5_Mesh& mesh, int start) {
  std::optional<Spoke> border;
  sweep<turn>(mesh, mesh.adja, start, [&](Spoke spoke) {
    if (boundsRegion(mesh, spoke.k, spoke.side)) border = spoke;
    return !border;
  });
  return border;
}

std::optional<Vec2> directionOf(const ZEL5_Mesh& mesh, Spoke spoke, const char* routine) {
  const Vec2 u = position(mesh, vertexAt(mesh, spoke.farCorner())) - position(mesh, vertexAt(mesh, spoke.corner()));
  if (squaredNorm(u) >= kTiny) return (1.0 / norm(u)) * u;
  reportError(routine, "Null edge length (%e).\n", squaredNorm(u));
  return std::nullopt;
}

}  // namespace

int ZEL2D_bouleList(const ZEL5_Mesh* mesh, int k, int i, int* list, int check, int* open) {
  if (open) *open = 0;
  Listing ball{list};
  const WalkEnd end = forEachCorner(*mesh, codeOf(k, i), [&](int corner) { return ball.add(corner); });
  if (end == WalkEnd::stopped) return 0;
  if (end == WalkEnd::boundary) {
    // The walk cannot leave the fan that holds triangle k, so at a non-manifold point the list
    // could lack the other fans.
    if (check && (mesh->points[mesh->trias[k].v[i]].tag & KT_NONMANIFOLD)) return 0;
    if (open) *open = 1;
  }
  return ball.count;
}

int ZEL2D_bouleChk(const ZEL5_Mesh* mesh, int k, int i, int* list) {
  if (!isUsedTria(*mesh, k) || !isUsed(mesh->points[mesh->trias[k].v[i]])) return 0;
  const int start = codeOf(k, i);
  Listing ball{list + 1};
  bool fits = true;
  const auto add = [&](int corner) {
    if (!isUsedTria(*mesh, triaOf(corner))) return false;
    fits = ball.add(corner);
    return fits;
  };
  const WalkEnd end = sweep<Turn::forward>(*mesh, mesh->adja, start, [&](Spoke spoke) { return add(spoke.corner()); });
  // An unused triangle also ends the forward turn as stopped, so the corners behind the start are
  // visited after any end but a full circle. After an overflow this adds nothing, because the list
  // stays full.
  if (end != WalkEnd::closed) forEachCornerBehind(*mesh, start, add);
  return fits ? ball.count : 0;
}

int ZEL2D_bouleendp(const ZEL5_Mesh* mesh, int k, int i, int* ip1, int* ip2, int* list) {
  *ip1 = *ip2 = 0;
  if (!isUsedTria(*mesh, k)) return 0;
  Listing ball{list};
  CurveNeighbours neighbours;
  const WalkEnd end = forEachCorner(*mesh, codeOf(k, i), [&](int corner) {
    if (!ball.add(triaOf(corner))) return false;
    for (const Spoke spoke : {spokeAt(Turn::forward, corner), spokeAt(Turn::backward, corner)}) {
      if (isOnCurve(sideTag(*mesh, spoke.sideCode()))) neighbours.meet(vertexAt(*mesh, spoke.farCorner()));
    }
    return !neighbours.hasThird;
  });
  *ip1 = neighbours.first;
  *ip2 = neighbours.second;
  // The third neighbour is tested first, because it too ends the walk as stopped and would
  // otherwise pass for a full list.
  if (!neighbours.hasThird) return end == WalkEnd::stopped ? -ball.count : ball.count;
  if (static Once once; once.first()) {
    reportError(__func__, "at least 1 non singular point at the intersection of 3 edges.\n");
  }
  return 0;
}

int ZEL2D_bouleBdyEdges(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, int* list, int* listref, int* ng,
                        int* nr, int lmax) {
  *ng = *nr = 0;
  if (!isUsedTria(*mesh, k)) return 0;
  int count = 0;
  const WalkEnd end = forEachSpoke(*mesh, adja, codeOf(k, i), [&](Spoke spoke) {
    const ZEL5_MeshTriangle& tria = mesh->trias[spoke.k];
    if (!isOnCurve(tria.tag[spoke.side])) return true;
    ++*(tria.tag[spoke.side] & KT_RIDGE ? ng : nr);
    ++count;
    list[count] = tria.v[spoke.far];
    listref[count] = tria.edg[spoke.side];
    // With lmax = 10 the walk goes on after 8 entries and stops after the ninth, which sits at
    // index 9; the result is then -9. Lists of lmax entries are therefore enough.
    return count <= lmax - 2;
  });
  return end == WalkEnd::stopped ? -count : count;
}

int ZEL2D_boulen(const ZEL5_Mesh* mesh, int k, int i, int* pleft, int* pright, double* n) {
  const auto right = regionBorder<Turn::forward>(*mesh, codeOf(k, i));
  const auto left = regionBorder<Turn::backward>(*mesh, codeOf(k, i));
  if (!right || !left) {
    printErr("  ## Error: %s: Unable to find a boundary edge in the ball of point %d.\n", __func__,
             ZEL2D_packedPointIndex(mesh, mesh->trias[k].v[i]));
    return 0;
  }
  const auto toRight = directionOf(*mesh, *right, __func__);
  if (!toRight) return 0;
  const auto toLeft = directionOf(*mesh, *left, __func__);
  if (!toLeft) return 0;

  *pright = right->corner();
  *pleft = left->corner();
  // For a region above a straight horizontal curve, toRight is (-1, 0) and toLeft is (1, 0); both
  // turn into (0, -1), which points out of the region. At a bend the two normals are averaged.
  store(normalised(turnedLeft(*toRight) + turnedRight(*toLeft), kTiny), n);
  return 1;
}
