/*
 * Finds the triangles that a segment between two vertices crosses, and tests single triangles
 * against it. ZEL2D_locateEdge turns round the first end to find where the segment sets out, and
 * follow then steps from side to side until it meets the second end, marking each triangle and
 * listing the side it took. ZEL2D_triaCutBySeg answers the same question for one triangle, so that
 * marks can be renewed after a swap.
 */
#include "2d/generate/segment.h"

#include <algorithm>

#include "2d/topology/ball_walk.h"
#include "2d/topology/location.h"
#include "common/algebra/vec2.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

// Positive to the left of the segment.
double offsetOf(const ZEL5_Mesh& mesh, Ends segment, int ip) { return orientation(mesh, segment.a, segment.b, ip); }

// The first corner at point ip, turning from triangle k, whose opposite side passes the test; 0 for none.
template <class Test>
int findCorner(const ZEL5_Mesh& mesh, int k, int ip, Test test) {
  const int at = localIndexOf(mesh.trias[k], ip);
  if (at < 0) return 0;
  int found = 0;
  forEachCorner(mesh, codeOf(k, at), [&](int corner) {
    if (test(endsOf(mesh.trias[triaOf(corner)], decode(corner).i))) found = corner;
    return found == 0;
  });
  return found;
}

// The dot product is negative just for points between the ends. On a segment from (0, 0) to (4,
// 0), the point (1, 0) gives -3, either end gives 0 and (5, 0) gives 5, so the ends themselves do
// not block the way.
bool passesThrough(const ZEL5_Mesh& mesh, Ends segment, int ip) {
  const Vec2 p = position(mesh, ip);
  return dot(position(mesh, segment.a) - p, position(mesh, segment.b) - p) < 0.0 &&
         areCollinear(mesh, segment.a, segment.b, ip);
}

void reportVertexOnSegment(const ZEL5_Mesh& mesh, Ends segment, int k, int crossed) {
  const auto [a, b, c] = mesh.trias[k].v;
  if (static Once once; once.first()) {
    reportError("ZEL2D_locateEdge",
                "unexpected failure. Check your initial data and/or report the bug. lon:%d. %e %e %e\n"
                " tria %d: %d %d %d,\n",
                crossed, offsetOf(mesh, segment, a), offsetOf(mesh, segment, b), offsetOf(mesh, segment, c), k, a, b,
                c);
  }
}

// The side by which the segment leaves the triangle that it enters by the given one; that same side in the last one.
int exitSide(const ZEL5_Mesh& mesh, Ends segment, int entry) {
  const auto [k, i] = decode(entry);
  const int apex = mesh.trias[k].v[i];
  if (apex == segment.b) return entry;
  // Seen along the segment, the next corner after the apex lies to the left and the previous one
  // to the right. An apex on the left thus leaves the crossing between itself and the previous
  // corner, on the side opposite the next one.
  return codeOf(k, offsetOf(mesh, segment, apex) > 0.0 ? triNext[i] : triPrev[i]);
}

// The number of triangles crossed, from the side that faces the segment's first end; 0 when the way is blocked.
int follow(ZEL5_Mesh& mesh, Ends segment, int side, int* list) {
  // The bound on the count ends a walk that would otherwise go round in circles.
  for (int crossed = 0; crossed < mesh.nt;) {
    const int k = triaOf(side);
    if (std::ranges::any_of(mesh.trias[k].v, [&](int ip) { return passesThrough(mesh, segment, ip); })) {
      reportVertexOnSegment(mesh, segment, k, crossed);
      return 0;
    }
    setCrossed(mesh, k, true);
    // Counting goes on when the list is full, so the caller can tell from a count above
    // kMaxCrossed that the list is incomplete.
    if (crossed < kMaxCrossed) list[crossed] = side;
    ++crossed;
    // The last triangle is listed by its entry side, the one opposite the segment's end, because
    // exitSide hands that side back.
    if (vertexAt(mesh, side) == segment.b) return crossed;
    if (facing(mesh, side) == 0) return 0;
    side = exitSide(mesh, segment, facing(mesh, side));
  }
  return 0;
}

}  // namespace

namespace zel {

// The area is compared as base times height, with the longest side as base. Without a division,
// three equal points give 0 <= 0 and count as collinear.
bool areCollinear(const ZEL5_Mesh& mesh, int a, int b, int c) {
  const Vec2 pa = position(mesh, a), pb = position(mesh, b), pc = position(mesh, c);
  const double area = orientation(pa, pb, pc);
  const double squaredBase = std::max({squaredNorm(pb - pa), squaredNorm(pc - pb), squaredNorm(pa - pc)});
  return area * area <= kTiny * squaredBase;  // the squared height counts as zero
}

// Also false when a is not a corner of triangle k.
bool areJoined(const ZEL5_Mesh& mesh, int k, int a, int b) {
  return findCorner(mesh, k, a, [&](Ends far) { return far.a == b || far.b == b; }) != 0;
}

}  // namespace zel

int ZEL2D_segCutEdge(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const ZEL5_MeshPoint* pa,
                     const ZEL5_MeshPoint* pb) {
  const Vec2 a = position(*pa), b = position(*pb);
  int changes = 0, last = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec2 apex = position(*mesh, tria->v[i]);
    const Vec2 from = position(*mesh, tria->v[triNext[i]]), to = position(*mesh, tria->v[triPrev[i]]);
    const double atA = orientation(from, to, a), atB = orientation(from, to, b);
    // From a corner, the segment can leave just through the opposite side, and does so when its
    // other end lies beyond that side. The result is the side's index plus 1, which keeps 0 for no
    // cut.
    if (squaredNorm(a - apex) == 0.0) return atB < 0.0 ? i + 1 : 0;
    if (squaredNorm(b - apex) == 0.0) return atA < 0.0 ? i + 1 : 0;
    if (std::min(atA, atB) <= 0.0 && std::max(atA, atB) >= 0.0) {
      ++changes;
      last = i + 1;
    }
  }
  return changes >= 2 ? last : 0;
}

int ZEL2D_triaCutBySeg(const ZEL5_Mesh* mesh, int k, int ia, int ib) {
  const ZEL5_MeshTriangle& tria = mesh->trias[k];
  if (!isUsed(tria)) return 0;
  if (localIndexOf(tria, ia) >= 0 && localIndexOf(tria, ib) >= 0) return kHasAsSide;
  const auto offset = [&](int i) { return offsetOf(*mesh, {ia, ib}, tria.v[i]); };
  // Corners must lie strictly on both sides of the line: offsets 0, -0.2 and 0.3 go on to the
  // finer test, while 0, 0.1 and 0.3 merely touch and give 0.
  const auto [right, left] = std::minmax({offset(0), offset(1), offset(2)});
  return right < 0.0 && left > 0.0 ? ZEL2D_segCutEdge(mesh, &tria, &mesh->points[ia], &mesh->points[ib]) : 0;
}

int ZEL2D_locateEdge(ZEL5_Mesh* mesh, int ia, int ib, int* kdep, int* list) {
  if (localIndexOf(mesh->trias[*kdep], ia) < 0) {
    const int k = ZEL2D_findTria(mesh, ia);
    if (k == 0) return 0;
    *kdep = k;
  }
  if (isVerbose(*mesh, 6)) printOut(" Try to enforce edge %d %d\n", ia, ib);
  mesh->stamp += 2;
  if (areJoined(*mesh, *kdep, ia, ib)) return kFoundAsSide;

  const Ends segment{ia, ib};
  const int first = findCorner(*mesh, *kdep, ia, [&](Ends far) {
    // Of the triangles round ia, this picks the one ahead; one behind has its far ends the other
    // way round. A far end exactly on the line counts for one triangle alone.
    return offsetOf(*mesh, segment, far.a) <= 0.0 && offsetOf(*mesh, segment, far.b) > 0.0;
  });
  // Three triangles crossed give -3; a blocked walk gives 0, just as a missing start does.
  return first != 0 ? -follow(*mesh, segment, first, list) : 0;
}
