/*
 * Walks many vertex balls in step, one triangle further per round, and asks early for their
 * triangles and then the points of those.
 */
#include "2d/topology/lookahead.h"

#include <algorithm>

namespace zel {

void prefetchBalls(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, std::span<const int> corners) {
  constexpr int kUsualBall = 7;
  std::array<int, kBallsAtOnce * kUsualBall> reached;
  const size_t count = corners.size();
  std::ranges::copy(corners, reached.begin());
  // The given corners are round one of seven; a walk that cannot turn further repeats its last
  // corner.
  for (size_t n = count; n < count * kUsualBall; ++n) {
    const int corner = turnForward(mesh, reached[n - count]);
    reached[n] = corner != 0 ? corner : reached[n - count];
    prefetch(mesh.trias[triaOf(corner)].v);
  }
  for (const int corner : std::span(reached).first(count * kUsualBall)) {
    const auto [k, i] = decode(corner);
    prefetchPoint(mesh, met, mesh.trias[k].v[triNext[i]]);
  }
}

}  // namespace zel
