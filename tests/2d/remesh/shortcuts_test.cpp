// The passes skip tries whose answer they know. That must give the mesh that trying everything gives.
#include <random>

#include "2d/operators/check_kind.h"
#include "2d/operators/relocation.h"
#include "2d/operators/swap.h"
#include "2d/remesh/passes.h"
#include "common/core/side_tags.h"
#include "support/analysed.h"

namespace zel::test {
namespace {

// The fixed seed makes repeated calls return the same mesh, which the comparison below needs.
// About one triangle in eight gets reference -1 and so stays out of the remeshing.
Shape shakenGrid() {
  constexpr int kCells = 24;
  std::mt19937 random(1);
  Shape shape = grid(kCells, [&](Vec2) { return random() % 8 == 0 ? -1 : 1; });
  // A point shifts by at most 0.24 of a cell, two points against each other by 0.48. The area term
  // of a triangle stays at or above 0.52 * 0.52 - 0.48 * 0.48 = 0.04 cells, so none turns over.
  std::uniform_real_distribution shake(-0.24 / kCells, 0.24 / kCells);
  for (Vec2& point : shape.points) point += Vec2{shake(random), shake(random)};
  return shape;
}

void stretch(Model& model) {
  // A valid metric everywhere: the determinant is at least 100 * 100 - 60 * 60 = 6400.
  model.setTensors(model.met, [](Vec2 p) { return std::array{100 + 900 * p.y * p.y, 60.0, 100.0}; });
}

int swapEverywhere(const Model& model) {
  int count = 0;
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (const int k : usedTrias(*model.mesh)) {
      for (int i = 0; i < 3 && isRemeshed(model.mesh->trias[k]); ++i) {
        const bool isBesideRemeshed =
            hasNeighbour(*model.mesh, k, i) && isRemeshed(model.mesh->trias[neighbour(*model.mesh, k, i)]);
        if (!isBesideRemeshed || !ZEL2D_checkSwap(model.mesh, model.met, k, i, kMetricCheck)) continue;
        count += ZEL2D_swapEdge(model.mesh, k, i);
        // The swap has rewritten triangle k, so its remaining sides wait for the next sweep.
        break;
      }
    }
  }
  return count;
}

int moveEverywhere(const Model& model, int passes) {
  ZEL5_Mesh& mesh = *model.mesh;
  const auto moveInner = hasTensors(model.met) ? ZEL2D_movintpt_ani : ZEL2D_movintpt_iso;
  int count = 0;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<bool> hasMoved(mesh.np + 1);
    forEachSide(mesh, [&](int k, int i) {
      const int ip = mesh.trias[k].v[i];
      if (!isRemeshed(mesh.trias[k]) || hasMoved[ip] || isPinned(mesh.points[ip])) return;
      // A failed try leaves the flag down, so the point is tried again from its next triangle in
      // the same pass; a success rests it until the next pass.
      hasMoved[ip] = tryMove(mesh, model.met, k, i, moveInner, 1);
      count += hasMoved[ip];
    });
  }
  return count;
}

TEST(Shortcuts, ChangeNoSwapAndNoMove) {
  for (void (*prepare)(Model&) : {withoutCorners, stretch}) {
    // Both start from equal meshes, once with scalar sizes and once with tensors, which select the
    // two different movers.
    const Analysed quick(shakenGrid(), 1.0, prepare), plain(shakenGrid(), 1.0, prepare);
    const int swaps = swapEverywhere(plain), moves = moveEverywhere(plain, 5);
    // Equal counts would prove little if hardly anything had happened.
    ASSERT_GT(std::min(swaps, moves), 100);
    EXPECT_EQ(ZEL2D_swpmsh(quick.mesh, quick.met, kMetricCheck), swaps);
    EXPECT_EQ(ZEL2D_movtri(quick.mesh, quick.met, 5, 1), moves);
    for (const int k : usedTrias(*plain.mesh)) {
      for (int i = 0; i < 3; ++i) {
        // Compared corner by corner and exactly, so a different connection shows as well as a
        // different position.
        const Vec2 expected = position(*plain.mesh, plain.mesh->trias[k].v[i]);
        ASSERT_EQ(norm(position(*quick.mesh, quick.mesh->trias[k].v[i]) - expected), 0.0) << "triangle " << k;
      }
    }
  }
}

}  // namespace
}  // namespace zel::test
