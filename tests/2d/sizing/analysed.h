// A mesh as the size maps meet it in a run.
#pragma once

#include <gtest/gtest.h>

#include "2d/run/hook_binding.h"
#include "2d/topology/analysis.h"
#include "common/algebra/sym2.h"
#include "common/core/sides.h"
#include "support/fixtures.h"

namespace zel::test {

// It has its tags, normals and adjacency, the bounds 0.001 and 1, and the hooks of its mode.
struct Analysed : Model {
  Analysed(const Shape& shape, bool isAnisotropic) : Model(shape) {
    mesh->params.hmin = 0.001;
    mesh->params.hmax = 1;
    mesh->params.aniso = isAnisotropic;
    ZEL2D_bindCommonHooks();
    ZEL2D_bindMetricHooks(mesh, met);
    EXPECT_TRUE(ZEL2D_analyseMesh(mesh));
  }

  void tagEdge(int a, int b, int tag) const {
    for (int k = 1; k <= mesh->nt; ++k) {
      for (int i = 0; i < 3; ++i) {
        const auto [from, to] = endsOf(mesh->trias[k], i);
        if (std::minmax(from, to) == std::minmax(a, b)) mesh->trias[k].tag[i] |= tag;
      }
    }
  }

  // The same size in all directions, in the mode's form.
  void giveSizes(const std::function<double(Vec2)>& size) const {
    if (!mesh->params.aniso) return setScalars(met, size);
    setTensors(met, [&](Vec2 at) { return std::array{std::pow(size(at), -2), 0.0, std::pow(size(at), -2)}; });
  }

  double sizeAt(int ip, Vec2 direction = {1, 0}) const {
    return met->size == 1 ? met->values[ip] : norm(direction) / std::sqrt(quadraticForm(tensorAt(*met, ip), direction));
  }
};

}  // namespace zel::test
