#include "2d/operators/collapse.h"

#include <span>
#include <utility>

#include "2d/store/free_lists.h"
#include "2d/topology/balls.h"
#include "common/core/entities.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

// The side takes on the tag and the reference of another that comes to lie on it. The reference of a side that is part
// of the geometry holds over that of a plain one; between equals, the larger holds.
void absorbLabels(ZEL5_Mesh& mesh, int side, int other) {
  const auto [k, i] = decode(side);
  const auto [ko, j] = decode(other);
  ZEL5_MeshTriangle& tria = mesh.trias[k];
  const ZEL5_MeshTriangle& source = mesh.trias[ko];
  if (std::pair(isLocked(source.tag[j]), source.edg[j]) > std::pair(isLocked(tria.tag[i]), tria.edg[i])) {
    tria.edg[i] = source.edg[j];
  }
  tria.tag[i] |= source.tag[j];
}

// A side of a triangle that stays takes the place of the outer side of one that vanishes.
void replaceSide(ZEL5_Mesh& mesh, int lost, int side) {
  absorbLabels(mesh, side, lost);
  const int outside = facing(mesh, lost);
  linkSides(mesh, side, outside);
  if (outside != 0) absorbLabels(mesh, outside, side);
}

int keptPointOf(const ZEL5_Mesh& mesh, int firstCorner) {
  const auto [k, i] = decode(firstCorner);
  return mesh.trias[k].v[triNext[i]];
}

// The first triangle of the ball vanishes, and the last too unless the collapsed side is open. The code of a corner is
// also that of its outer side.
void collapseBall(ZEL5_Mesh& mesh, std::span<const int> ball) {
  const auto [k, i] = decode(ball.front());
  const int vanishing = vertexAt(mesh, ball.front()), kept = keptPointOf(mesh, ball.front());
  const bool isOpen = !hasNeighbour(mesh, k, triPrev[i]);

  const auto survivors = ball.subspan(1, ball.size() - (isOpen ? 1 : 2));
  for (const int corner : survivors) {
    const auto [t, j] = decode(corner);
    mesh.trias[t].v[j] = kept;
    mesh.trias[t].stamp = mesh.stamp;
  }
  const Local first = decode(survivors.front()), last = decode(survivors.back());
  replaceSide(mesh, ball.front(), codeOf(first.k, triPrev[first.i]));
  if (!isOpen) replaceSide(mesh, ball.back(), codeOf(last.k, triNext[last.i]));

  ZEL2D_releasePoint(&mesh, vanishing);
  ZEL2D_releaseTria(&mesh, k);
  if (!isOpen) ZEL2D_releaseTria(&mesh, triaOf(ball.back()));
}

}  // namespace

int ZEL2D_collapse(ZEL5_Mesh* mesh, int ballSize, const int* list) {
  mesh->points[keptPointOf(*mesh, list[0])].tag |= mesh->points[vertexAt(*mesh, list[0])].tag;
  collapseBall(*mesh, std::span(list, ballSize));
  return 1;
}

int ZEL2D_collapse3(ZEL5_Mesh* mesh, const int* list) {
  collapseBall(*mesh, std::span(list, 3));
  return 1;
}

int ZEL2D_collapse2(ZEL5_Mesh* mesh, const int* list) {
  // Here the outer side's reference holds, whichever is larger.
  const Local lost = decode(list[0]), stays = decode(list[1]);
  mesh->trias[stays.k].edg[triPrev[stays.i]] = mesh->trias[lost.k].edg[lost.i];
  collapseBall(*mesh, std::span(list, 2));
  return 1;
}

namespace zel {

bool tryCollapse(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, int i, int checkKind) {
  BallList ball;
  const int ballSize = ZEL2D_checkCollapse(&mesh, met, k, i, ball.data(), checkKind);
  if (ballSize == 0) return false;
  if (ballSize == 2) return ZEL2D_collapse2(&mesh, ball.data());
  if (ballSize == 3 && hasNeighbour(mesh, k, i)) return ZEL2D_collapse3(&mesh, ball.data());
  return ZEL2D_collapse(&mesh, ballSize, ball.data());
}

}  // namespace zel
