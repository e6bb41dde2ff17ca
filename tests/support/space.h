// Small surface meshes in space, and comparing vectors and matrices.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "common/algebra/mat3.h"
#include "zel2d/common.h"

namespace zel::test {

// The values of a Vec3, Sym3 or Mat3, as the C interface takes them.
template <class Value>
auto listOf(const Value& value) {
  std::array<double, sizeof(Value) / sizeof(double)> list{};
  store(value, list.data());
  return list;
}

template <class List>
auto near(const List& expected, double tolerance = 1e-9) {
  return ::testing::Pointwise(::testing::DoubleNear(tolerance), std::vector(std::begin(expected), std::end(expected)));
}

inline auto near(std::initializer_list<double> expected, double tolerance = 1e-9) {
  return near(std::vector(expected), tolerance);
}

// Right-handed orthonormal axes, none of which is parallel to a coordinate plane.
constexpr Mat3 kTilted = 1.0 / 7 * byRows({2, 3, 6}, {3, -6, 2}, {6, 2, -3});

// The vector with these coordinates in the tilted axes, and the metric with these eigenvalues along them.
constexpr Vec3 tilted(Vec3 u) { return transposed(kTilted) * u; }
constexpr Sym3 tiltedMetric(double a, double b, double c) { return alongAxes({a, b, c}, kTilted); }

constexpr ZEL5_MeshTriangle triangle(int a, int b, int c) {
  ZEL5_MeshTriangle tria{};
  std::ranges::copy(std::array{a, b, c}, tria.v);
  return tria;
}

// A few points with six values each. The sizes may range from 0.01 to 10.
struct Surface {
  Surface() {
    mesh.points = points.data();
    mesh.bdyPoints = normals.data();
    mesh.params.hmin = mesh.params.hausd = 0.01;
    mesh.params.hmax = 10;
    met.size = 6;
    met.values = values.data();
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Returns the number of the new point. n is its normal, or its tangent when it has the normals n1 and n2.
  int add(Vec3 position, int tag = 0, Vec3 n = {}, Vec3 n1 = {}, Vec3 n2 = {}) {
    const int ip = ++mesh.np;
    store(position, points.at(ip).c);
    store(n, points[ip].n);
    store(n1, normals[ip].n1);
    store(n2, normals[ip].n2);
    points[ip].tag = static_cast<int16_t>(tag);
    points[ip].extra = ip;
    return ip;
  }

  void set(int ip, const Sym3& metric) { setTensor3(met, ip, metric); }
  std::array<double, 6> at(int ip) const { return listOf(tensor3At(met, ip)); }

  static constexpr int kCapacity = 16;
  std::array<ZEL5_MeshPoint, kCapacity> points{};
  std::array<ZEL5_BdyPoint, kCapacity> normals{};
  std::array<double, 6 * kCapacity> values{};
  ZEL5_Mesh mesh{};
  ZEL5_Sol met{};
};

}  // namespace zel::test
