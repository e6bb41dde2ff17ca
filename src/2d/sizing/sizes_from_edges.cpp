/*
 * Turns the present mesh into a size map. Each side of the used triangles is added to both its
 * ends, then each vertex sum is divided into a mean length or a mean metric. One template serves
 * both cases, with Isotropic and Anisotropic supplying the sum, the average and the quality. The
 * raw map is truncated to the bounds before the qualities are computed from it.
 */
#include "2d/sizing/sizes_from_edges.h"

#include <array>

#include "2d/topology/quality.h"
#include "common/core/blocks.h"
#include "common/core/messages.h"
#include "common/metric/truncation.h"
#include "zel2d/common/hooks.h"
#include "zel2d/solution.h"

using namespace zel;

namespace {

// Read at i + 1 for the vertex after i: i = 2 reads entry 3, which wraps to vertex 0.
constexpr std::array<int, 5> ZEL_inxtt{0, 1, 2, 0, 1};

struct Isotropic {
  static constexpr int kSize = 1;
  static constexpr ZEL5_SolType kType = ZEL5_Scalar;
  static constexpr auto quality = ZEL2D_quality_iso;

  static void addSide(double* sum, Vec2 side) { *sum += norm(side); }
  static void average(double* sum, int count) { *sum /= count; }
};

struct Anisotropic {
  static constexpr int kSize = 3;
  static constexpr ZEL5_SolType kType = ZEL5_Tensor;
  static constexpr auto quality = ZEL2D_quality_ani;

  static void addSide(double* sum, Vec2 side) {
    const Sym2 tensordot{side.x * side.x, side.x * side.y, side.y * side.y};
    store(toSym2(sum) + tensordot, sum);
  }

  // In count / 2 times the inverse of the sum, the squared lengths of the sides have the mean 1. Sides that all lie on
  // one line give no metric, and the truncation turns the null one into that of the maximal size.
  static void average(double* sum, int count) {
    // Sides (2, 0) and (0, 2) sum to (4, 0, 4) with determinant 16. The factor 0.5 * 2 / 16 then
    // gives (0.25, 0, 0.25), in which both sides have length 1.
    const Sym2 s = toSym2(sum);
    const double factor = determinant(s) > kVanishing ? 0.5 * count / determinant(s) : 0;
    store(factor * Sym2{s.m22, -s.m12, s.m11}, sum);
  }
};

template <class Mode>
bool averageSides(ZEL5_Mesh& mesh, ZEL5_Sol& met, const char* routine) {
  const Scratch<int32_t> counts = makeScratch<int32_t>(mesh.np + size_t{1});
  if (!counts) return false;
  if (met.size != Mode::kSize) {
    reportError(routine, "unexpected size of metric: %d.\n", met.size);
    return false;
  }
  if (!ZEL2D_Set_solSize(&mesh, &met, ZEL5_Vertex, mesh.np, Mode::kType)) return false;

  // A side shared by two triangles is met twice, so it weighs twice as much at its ends as a
  // boundary side does.
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const int a = mesh.trias[k].v[i], b = mesh.trias[k].v[ZEL_inxtt[i + 1]];
      const Vec2 side = position(mesh, a) - position(mesh, b);
      for (const int ip : {a, b}) {
        Mode::addSide(valuesAt(met, ip), side);
        ++counts[ip];
      }
    }
  }
  for (int ip = 1; ip <= mesh.np; ++ip) {
    // A vertex of no triangle has count 0 and would cause a division by zero.
    if (counts[ip] != 0) Mode::average(valuesAt(met, ip), counts[ip]);
  }
  return true;
}

template <class Mode>
bool buildSizeMap(ZEL5_Mesh& mesh, ZEL5_Sol& met, const char* routine) {
  if (!averageSides<Mode>(mesh, met, routine)) return false;
  ZEL2D_doSol_truncate(&mesh, &met, Mode::kType == ZEL5_Tensor);
  if (ZEL5_qualityFn) {
    for (const int k : usedTrias(mesh)) mesh.trias[k].quality = Mode::quality(&mesh, &met, &mesh.trias[k]);
  }
  return true;
}

}  // namespace

int ZEL2D_doSol_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) { return buildSizeMap<Isotropic>(*mesh, *met, __func__); }

int ZEL2D_doSol_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) { return buildSizeMap<Anisotropic>(*mesh, *met, __func__); }

int ZEL2D_doSol_truncate(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ani) {
  // Raising the mesh's stamp outdates the earlier stamps of all points at once, so only vertices
  // of used triangles carry the current one.
  ++mesh->stamp;
  for (const int k : usedTrias(*mesh)) {
    for (const int ip : mesh->trias[k].v) mesh->points[ip].stamp = mesh->stamp;
  }
  if (!ani) return ZEL5_solTruncature_iso(mesh, met);
  ZEL5_truncateAniFn = ZEL5_2dSolTruncature_ani;
  return ZEL5_truncateAniFn(mesh, met);
}
