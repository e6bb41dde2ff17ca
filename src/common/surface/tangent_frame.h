// The local axes of a surface point: x and y span its tangent plane, and z is its normal.
#pragma once

#include "common/algebra/mat3.h"
#include "common/algebra/sym2.h"

namespace zel {

// A metric in local axes, without the entries that mix the plane with the normal.
struct SplitMetric {
  Sym2 tangent;
  double normal;
};

struct TangentFrame {
  Mat3 axes;

  static TangentFrame normalTo(Vec3 normal) { return {rotationToZ(normal)}; }

  Vec3 local(Vec3 u) const { return axes * u; }
  Vec2 inPlane(Vec3 u) const { return {dot(axes[0], u), dot(axes[1], u)}; }
  Vec3 inSpace(Vec2 u) const { return u.x * axes[0] + u.y * axes[1]; }

  SplitMetric split(const Sym3& m) const {
    const Sym3 local = inBasis(axes, m);
    return {{local.m11, local.m12, local.m22}, local.m33};
  }

  Sym3 inSpace(const SplitMetric& m) const {
    return inBasis(transposed(axes), {m.tangent.m11, m.tangent.m12, 0.0, m.tangent.m22, 0.0, m.normal});
  }
};

}  // namespace zel
