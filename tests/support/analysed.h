// A mesh as the remeshing meets it.
#pragma once

#include <gtest/gtest.h>

#include "2d/run/hook_binding.h"
#include "2d/topology/analysis.h"
#include "common/core/entities.h"
#include "common/core/sides.h"
#include "support/fixtures.h"

namespace zel::test {

// Analysed, with a constant size and the hooks bound. It is not scaled, and hmin and hmax bind nothing.
struct Analysed : Model {
  explicit Analysed(
      const Shape& shape, double size = 1.0, const std::function<void(Model&)>& prepare = [](Model&) {})
      : Model(shape) {
    mesh->params.hmin = 1e-6;
    mesh->params.hmax = 100.0;
    setScalars(met, [&](Vec2) { return size; });
    prepare(*this);
    ZEL2D_bindMetricHooks(mesh, met);
    EXPECT_TRUE(ZEL2D_analyseMesh(mesh));
  }

  // The side that runs from point a to point b; k is 0 when there is none.
  Local side(int a, int b) const {
    for (const int k : usedTrias(*mesh)) {
      const int i = localIndexOf(mesh->trias[k], a);
      if (i >= 0 && mesh->trias[k].v[triNext[i]] == b) return {k, triPrev[i]};
    }
    return {0, 0};
  }
};

// Makes every curve smooth, however sharply it turns.
inline void withoutCorners(Model& model) { model.mesh->params.angleCos = -1.0; }

}  // namespace zel::test
