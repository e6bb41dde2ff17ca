// The ball routines that are there for callers.
#include "2d/topology/ball_walk.h"
#include "common/algebra/vec3.h"
#include "common/core/side_tags.h"
#include "zel2d/common/vectors.h"
#include "zel2d/geometry.h"

using namespace zel;

namespace {

// The far end of the first curve side that a turn meets; 0 for none.
template <Turn turn>
int nextOnCurve(const ZEL5_Mesh& mesh, const int32_t* adja, int start) {
  // Points are numbered from 1, so 0 can stand for none and also keeps the sweep going.
  int found = 0;
  sweep<turn>(mesh, adja, start, [&](Spoke spoke) {
    if (isOnCurve(sideTag(mesh, spoke.sideCode()))) found = vertexAt(mesh, spoke.farCorner());
    return found == 0;
  });
  return found;
}

// Stores the unit vector, or the vector itself when it vanishes.
bool storeDirection(Vec3 u, double* out) {
  const bool hasDirection = squaredNorm(u) > kVanishing;
  store(hasDirection ? unit(u) : u, out);
  return hasDirection;
}

}  // namespace

// Puts the centre in vlist[0], its neighbours from vlist[1] on and the triangles from tlist[0] on.
// The result is the number of neighbours, negated when the lists filled up before the walk ended,
// or 0 for an unused triangle.
int ZEL2D_bouleVert(const ZEL5_Mesh* mesh, int k, int i, const int32_t* adja, int vlist[ZEL2D_BALL_ROOM],
                    int tlist[ZEL2D_BALL_ROOM]) {
  if (!isUsedTria(*mesh, k)) return 0;
  vlist[0] = mesh->trias[k].v[i];
  int count = 0;
  const WalkEnd end = forEachSpoke(*mesh, adja, codeOf(k, i), [&](Spoke spoke) {
    if (count == ZEL2D_BALL_ROOM - 1) return false;
    const bool isForward = spoke.side == triNext[spoke.i];
    tlist[count] = isForward ? spoke.k : triaOf(facing(adja, spoke.sideCode()));
    vlist[++count] = vertexAt(*mesh, spoke.farCorner());
    return true;
  });
  return end == WalkEnd::stopped ? -count : count;
}

int ZEL2D_bouleTangent(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, double t[3]) {
  if (!isUsedTria(*mesh, k)) return 0;
  const int ip = mesh->trias[k].v[i];
  if (!isOnCurve(mesh->points[ip])) return 0;
  const int from = nextOnCurve<Turn::forward>(*mesh, adja, codeOf(k, i));
  const int to = nextOnCurve<Turn::backward>(*mesh, adja, codeOf(k, i));
  if (from == 0 || to == 0) return 0;
  // When both turns reach the same point, a single curve side leaves the centre, and the direction
  // runs from its far end to the centre. A vanishing vector still returns 1, stored without
  // normalisation.
  storeDirection(position3d(*mesh, to != from ? to : ip) - position3d(*mesh, from), t);
  return 1;
}

int ZEL2D_bouleNormal(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, double n[3]) {
  if (!isUsedTria(*mesh, k)) return 0;
  Vec3 sum{};
  const auto add = [&](int tria) {
    double normal[3];
    ZEL5_triaUnitNormal(mesh, &mesh->trias[tria], normal);
    sum += toVec3(normal);
  };
  const auto addUpToRidge = [&](Spoke spoke) {
    // The start triangle is added once, before the sweeps, so both skip it. A triangle is added
    // before its side is tested, so the one on the near side of a ridge counts and those beyond do
    // not.
    if (spoke.k != k) add(spoke.k);
    return !(sideTag(*mesh, spoke.sideCode()) & KT_RIDGE);
  };
  add(k);
  if (sweep<Turn::forward>(*mesh, adja, codeOf(k, i), addUpToRidge) != WalkEnd::closed) {
    sweep<Turn::backward>(*mesh, adja, codeOf(k, i), addUpToRidge);
  }
  return storeDirection(sum, n);
}
