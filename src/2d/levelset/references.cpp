#include "2d/levelset/references.h"

#include <algorithm>

#include "common/core/entities.h"
#include "common/core/materials.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/levelset/level.h"

using namespace zel;

namespace {

// Whether the reference was isoref, and is now 0.
bool forgetIsoref(const ZEL5_Mesh& mesh, int32_t& ref) {
  if (ref != mesh.params.isoref || ref == 0) return false;
  ref = 0;
  return true;
}

bool resetToMaterial(const ZEL5_Mesh& mesh, int32_t& ref) { return ZEL5_MultiMat_getStartRef(&mesh, ref, &ref); }

// A material that is not split keeps its reference.
void setBySign(const ZEL5_Mesh& mesh, int32_t& ref, bool isPositive) {
  int inner = 0, outer = 0;
  if (ZEL5_MultiMat_isSplit(&mesh, ref, &inner, &outer)) ref = isPositive ? outer : inner;
}

// The curve parts two triangles. A side on the boundary of the domain along which the level vanishes keeps its own
// reference, which is the wall's. Without the adjacency every side counts as inner.
bool isOnDomainBoundary(const ZEL5_Mesh& mesh, int k, int i) { return mesh.adja && !hasNeighbour(mesh, k, i); }

// An earlier cut leaves isoref on inner sides only, so a wall that has it had it from the caller, who should know that
// it is gone.
void reportWallsThatLoseIsoref(const ZEL5_Mesh& mesh, int walls) {
  if (walls == 0) return;
  reportWarning("ZEL2D_resetRefs_ls", "isoref = %d is the reference of the cut alone: %d boundary edges lose it.\n",
                mesh.params.isoref, walls);
}

// After the cut no triangle has vertices of both signs. One on which the level vanishes is not inside.
bool isInside(const ZEL5_Sol& ls, const ZEL5_MeshTriangle& tria) {
  return std::ranges::any_of(tria.v, [&](int ip) { return ls.values[ip] < 0; });
}

bool isFlat(const ZEL5_Sol& ls, const ZEL5_MeshTriangle& tria) {
  return std::ranges::all_of(tria.v, [&](int ip) { return ls.values[ip] == 0; });
}

// The reference that iso = 1 would give triangle k, which keeps its own with iso = 2.
int32_t referenceBySign(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k) {
  int32_t ref = mesh.trias[k].ref;
  resetToMaterial(mesh, ref);
  setBySign(mesh, ref, !isInside(ls, mesh.trias[k]));
  return ref;
}

// The level vanishes on the whole of a flat triangle, so the curve might run along any of its sides, and would branch
// at its corners if it took more than one. With iso = 2, as with iso = 1, it takes those where the references part.
bool mayRunBesideFlat(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i) {
  if (!showsCurveBySides(mesh) || !mesh.adja) return true;
  const int kk = neighbour(mesh, k, i);
  return !isFlat(ls, mesh.trias[kk]) || referenceBySign(mesh, ls, k) != referenceBySign(mesh, ls, kk);
}

// The side that runs along the level while the third vertex lies off it, if triangle k has one.
void markSideOnLevel(ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k) {
  ZEL5_MeshTriangle& tria = mesh.trias[k];
  for (int i = 0; i < 3; ++i) {
    const auto [a, b] = endsOf(tria, i);
    if (ls.values[a] != 0 || ls.values[b] != 0 || ls.values[tria.v[i]] == 0) continue;
    if (isOnDomainBoundary(mesh, k, i) || !mayRunBesideFlat(mesh, ls, k, i)) continue;
    tria.edg[i] = mesh.points[a].ref = mesh.points[b].ref = mesh.params.isoref;
    tria.tag[i] |= KT_REFERENCE;
  }
}

}  // namespace

int ZEL2D_resetRefs_ls(ZEL5_Mesh* mesh) {
  int walls = 0;
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    for (int i = 0; i < 3; ++i) {
      if (forgetIsoref(*mesh, tria.edg[i]) && isOnDomainBoundary(*mesh, k, i)) ++walls;
    }
    for (const int ip : tria.v) forgetIsoref(*mesh, mesh->points[ip].ref);
  }
  reportWallsThatLoseIsoref(*mesh, walls);
  for (const int k : usedTrias(*mesh)) {
    int32_t& ref = mesh->trias[k].ref;
    int32_t material = ref;
    if (!resetToMaterial(*mesh, material)) return 0;
    // With iso = 2 a triangle keeps its reference, but must belong to a material all the same.
    if (!showsCurveBySides(*mesh)) ref = material;
  }
  return 1;
}

int ZEL2D_setRefs_ls(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    if (!showsCurveBySides(*mesh)) setBySign(*mesh, tria.ref, !isInside(*ls, tria));
    markSideOnLevel(*mesh, *ls, k);
  }
  return 1;
}

int ZEL2D_resetRefs_lsbdy(ZEL5_Mesh* mesh) {
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    for (int i = 0; i < 3; ++i) {
      if (!(tria.tag[i] & KT_REFERENCE)) continue;
      if (!resetToMaterial(*mesh, tria.edg[i])) return 0;
      const auto [a, b] = endsOf(tria, i);
      for (const int ip : {a, b}) forgetIsoref(*mesh, mesh->points[ip].ref);
    }
  }
  return 1;
}

int ZEL2D_setRefs_lsbdy(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  for (const int k : usedTrias(*mesh)) {
    ZEL5_MeshTriangle& tria = mesh->trias[k];
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(tria, i);
      if (tria.tag[i] & KT_REFERENCE) setBySign(*mesh, tria.edg[i], ls->values[a] > 0 || ls->values[b] > 0);
    }
  }
  for (const int ip : usedPoints(*mesh)) {
    if (ls->values[ip] == 0) mesh->points[ip].ref = mesh->params.isoref;
  }
  return 1;
}
