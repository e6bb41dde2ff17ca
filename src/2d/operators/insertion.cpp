/*
 * Cuts a triangle into three round a point, each part keeping one of the old sides. The area test
 * and the reservation come before the first change, so a refusal leaves the triangles as they
 * were.
 */
#include "2d/operators/insertion.h"

#include <array>

#include "2d/store/free_lists.h"
#include "2d/store/growth.h"
#include "common/core/sides.h"

using namespace zel;

namespace {

// The part of the triangle that keeps its side i.
ZEL5_MeshTriangle partOf(ZEL5_MeshTriangle tria, int i, int ip) {
  tria.v[i] = ip;
  // The two sides that meet at the new point lie inside the old triangle, so they inherit neither
  // tag nor reference.
  for (const int j : {triNext[i], triPrev[i]}) tria.edg[j] = tria.tag[j] = 0;
  return tria;
}

}  // namespace

namespace zel {

bool isWellInside(const ZEL5_Mesh& mesh, int k, int ip) {
  const auto [a, b, c] = mesh.trias[k].v;
  return orientation(mesh, ip, b, c) >= kLeastInsertedArea && orientation(mesh, a, ip, c) >= kLeastInsertedArea &&
         orientation(mesh, a, b, ip) >= kLeastInsertedArea;
}

}  // namespace zel

int ZEL2D_splitbar(ZEL5_Mesh* mesh, int k, int ip) {
  if (!isWellInside(*mesh, k, ip)) return 0;
  if (!reserveTrias(*mesh, 2, __func__)) {
    reportNoTria();
    return 0;
  }
  const int k1 = ZEL2D_takeFreeTria(mesh);
  const int k2 = ZEL2D_takeFreeTria(mesh);

  // A copy, because the loop below overwrites triangle k on its second turn and still needs the
  // old corners on its third.
  ZEL5_MeshTriangle whole = mesh->trias[k];
  whole.splitMask = 0;
  whole.stamp = mesh->stamp;

  const std::array keeperOfSide{k2, k, k1};
  for (int i = 0; i < 3; ++i) {
    mesh->trias[keeperOfSide[i]] = partOf(whole, i, ip);
    // The outer links come first: the next loop overwrites what k faces across its sides 0 and 2.
    linkSides(*mesh, codeOf(keeperOfSide[i], i), facing(*mesh, k, i));
  }
  for (int i = 0; i < 3; ++i) {
    // For i = 0 this joins side 1 of k2 to side 0 of k, both running between the new point and old
    // vertex 2.
    linkSides(*mesh, codeOf(keeperOfSide[i], triNext[i]), codeOf(keeperOfSide[triNext[i]], i));
  }
  return 1;
}
