#include "2d/topology/folds.h"

#include <algorithm>
#include <span>
#include <utility>

#include "2d/store/free_lists.h"
#include "2d/topology/ball_walk.h"
#include "common/algebra/vec2.h"
#include "common/core/blocks.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/core/sides.h"

namespace zel {
namespace {

constexpr const char* kRoutine = "checkNoFolds";

// The messages name entities as the packed mesh will.
int triaRank(const ZEL5_Mesh& mesh, int k) { return ZEL2D_packedTriaIndex(&mesh, k); }
int pointRank(const ZEL5_Mesh& mesh, int ip) { return ZEL2D_packedPointIndex(&mesh, ip); }

// Neighbours run through their common side in opposite directions.
bool checkSide(const ZEL5_Mesh& mesh, int k, int i) {
  const auto [kn, j] = decode(facing(mesh, k, i));
  const auto [a, b] = endsOf(mesh.trias[k], i);
  if (a == b) {
    reportError(kRoutine, "triangle %d names vertex %d twice.\n", triaRank(mesh, k), pointRank(mesh, a));
    return false;
  }
  if (kn < k || (kn > k && endsOf(mesh.trias[kn], j).a == b)) return true;
  reportError(kRoutine, "triangles %d and %d overlap at their edge %d %d.\n", triaRank(mesh, k), triaRank(mesh, kn),
              pointRank(mesh, a), pointRank(mesh, b));
  return false;
}

bool checkTria(const ZEL5_Mesh& mesh, int k) {
  if (!checkSide(mesh, k, 0) || !checkSide(mesh, k, 1) || !checkSide(mesh, k, 2)) return false;
  const auto [a, b, c] = mesh.trias[k].v;
  if (orientation(mesh, a, b, c) >= 0.0) return true;
  reportError(kRoutine, "triangle %d is inverted.\n", triaRank(mesh, k));
  return false;
}

// The triangles at one vertex.
struct Star {
  int32_t corners;
  int32_t inOpenFans;  // of the corners; not 0 on the boundary
  int32_t turns;       // the corners that hold the direction of the x axis

  // Either one closed fan that goes round once, or fans that end at the boundary.
  bool isSimple() const { return inOpenFans == 0 ? turns <= 1 : inOpenFans == corners; }
};

void addCorner(const ZEL5_Mesh& mesh, int k, int i, Star* stars) {
  const int ip = mesh.trias[k].v[i];
  const auto [a, b] = endsOf(mesh.trias[k], i);
  const double level = position(mesh, ip).y;
  Star& star = stars[ip];
  ++star.corners;
  star.turns += position(mesh, a).y <= level && level < position(mesh, b).y;
  if (hasNeighbour(mesh, k, triPrev[i])) return;
  sweep<Turn::forward>(mesh, mesh.adja, codeOf(k, i), [&](Spoke) { return ++star.inOpenFans > 0; });
}

bool reportOverlapAt(const ZEL5_Mesh& mesh, int ip) {
  reportError(kRoutine, "triangles overlap at vertex %d.\n", pointRank(mesh, ip));
  return false;
}

// A simple star has each side once, unless it is on the boundary.
bool checkSidesBetweenBoundaryPoints(const ZEL5_Mesh& mesh, const Star* stars) {
  size_t room = 1;
  for (const Star& star : std::span(stars + 1, mesh.np)) room += star.inOpenFans;
  const auto sides = makeRawScratch<Ends>(room);
  if (!sides) return false;
  Ends* end = sides.get();
  forEachSide(mesh, [&](int k, int i) {
    const Ends side = endsOf(mesh.trias[k], i);
    if (stars[side.a].inOpenFans != 0 && stars[side.b].inOpenFans != 0) *end++ = side;
  });
  const auto key = [](Ends side) { return std::pair(side.a, side.b); };
  std::ranges::sort(sides.get(), end, {}, key);
  const Ends* twice = std::ranges::adjacent_find(sides.get(), end, {}, key);
  return twice == end || reportOverlapAt(mesh, twice->a);
}

}  // namespace

bool checkNoFolds(const ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) {
    if (!checkTria(mesh, k)) return false;
  }
  const auto stars = makeScratch<Star>(mesh.np + size_t{1});
  if (!stars) return false;
  forEachSide(mesh, [&](int k, int i) { addCorner(mesh, k, i, stars.get()); });
  for (int ip = 1; ip <= mesh.np; ++ip) {
    if (!stars[ip].isSimple()) return reportOverlapAt(mesh, ip);
  }
  return checkSidesBetweenBoundaryPoints(mesh, stars.get());
}

}  // namespace zel
