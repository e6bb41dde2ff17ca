// The numbers of a remeshed mesh say little about where its entities lie, so a sweep over a large one mostly waits for
// memory. These ask early for what it is about to read. They are hints: they change nothing, and may be wrong.
#pragma once

#include <array>
#include <span>

#include "common/core/edge_hash.h"
#include "common/core/entities.h"
#include "common/core/platform.h"
#include "common/core/sides.h"

namespace zel {

// The position and, unless met is null or empty, the values.
inline void prefetchPoint(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, int ip) {
  prefetch(&mesh.points[ip].c[0]);
  prefetch(&mesh.points[ip].c[1]);
  if (met && met->values) {
    prefetch(valuesAt(*met, ip));
    if (met->size > 1) prefetch(valuesAt(*met, ip) + met->size - 1);  // a tensor may run into the next line
  }
}

// The triangle that a sweep at triangle k should prepare for; null for none.
inline const ZEL5_MeshTriangle* triaAhead(const ZEL5_Mesh& mesh, int k) {
  return k + kLookahead <= mesh.nt && isUsed(mesh.trias[k + kLookahead]) ? &mesh.trias[k + kLookahead] : nullptr;
}

inline void prefetchVertices(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k) {
  if (const ZEL5_MeshTriangle* tria = triaAhead(mesh, k)) {
    for (const int ip : tria->v) prefetchPoint(mesh, met, ip);
  }
}

inline void prefetchSides(const ZEL5_Mesh& mesh, const EdgeHash& hash, int k) {
  if (const ZEL5_MeshTriangle* tria = triaAhead(mesh, k)) {
    for (int i = 0; i < 3; ++i) hash.prefetchBucket(tria->v[i], tria->v[triNext[i]]);
  }
}

// For a sweep that also reads the neighbour and its far vertex across some sides: those in the mask sidesOf(k).
template <class SidesOf>
void prefetchDiamonds(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, SidesOf sidesOf) {
  const int near = k + kLookahead, far = near + kLookahead;
  if (far > mesh.nt) return;
  const int nearSides = sidesOf(near), farSides = sidesOf(far);
  if ((nearSides | farSides) == 0) return;
  prefetchVertices(mesh, met, k);
  // The other sides lead to slot 0, which costs less than a branch that cannot be predicted.
  for (int i = 0; i < 3; ++i) {
    prefetch(mesh.trias[neighbour(mesh, far, i) * (farSides >> i & 1)].v);
    prefetchPoint(mesh, met, vertexAt(mesh, facing(mesh, near, i) * (nearSides >> i & 1)));
  }
}

// Turns round all the corners' vertices in step, so that the walks wait for memory together, not one after the other.
void prefetchBalls(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, std::span<const int> corners);

constexpr int kBallsAtOnce = 24;

// For a sweep that works on the balls of those corners that isWanted(k, i) names.
template <class IsWanted>
class BallLookahead {
 public:
  BallLookahead(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, IsWanted isWanted)
      : mesh_(mesh), met_(met), isWanted_(isWanted) {}

  void reach(int k) {
    if (k < next_) return;
    std::array<int, kBallsAtOnce> corners;
    size_t count = 0;
    for (next_ = k; next_ <= mesh_.nt && next_ < k + kMostTrias && count + 3 <= corners.size(); ++next_) {
      if (const ZEL5_MeshTriangle* tria = triaAhead(mesh_, next_)) {
        for (const int ip : tria->v) prefetch(&mesh_.points[ip].stamp), prefetch(&mesh_.points[ip].tag);
      }
      if (!isUsed(mesh_.trias[next_])) continue;
      for (int i = 0; i < 3; ++i) {
        corners[count] = codeOf(next_, i);
        count += isWanted_(next_, i);
      }
    }
    prefetchBalls(mesh_, met_, std::span(corners).first(count));
  }

 private:
  static constexpr int kMostTrias = 256;

  const ZEL5_Mesh& mesh_;
  const ZEL5_Sol* met_;
  IsWanted isWanted_;
  int next_ = 0;  // the first triangle that has not been looked at
};

}  // namespace zel
