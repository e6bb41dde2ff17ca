// Points and vectors of space.
#pragma once

#include <cmath>

#include "common/algebra/vec2.h"

namespace zel {

struct Vec3 {
  double x, y, z;

  constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
constexpr Vec3 operator/(Vec3 a, double s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }

constexpr double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr double squaredNorm(Vec3 a) { return dot(a, a); }
inline double norm(Vec3 a) { return std::sqrt(squaredNorm(a)); }
constexpr Vec3 midpoint(Vec3 a, Vec3 b) { return 0.5 * (a + b); }

// The unit vector along a, which must not be null.
inline Vec3 unit(Vec3 a) { return (1.0 / norm(a)) * a; }

// What is left of a without its part along the unit vector u.
constexpr Vec3 orthogonalPart(Vec3 a, Vec3 u) { return a - dot(a, u) * u; }

// Twice as long as the triangle's area, towards the side from which it looks counter-clockwise.
constexpr Vec3 areaNormal(Vec3 a, Vec3 b, Vec3 c) { return cross(b - a, c - a); }

constexpr Vec3 toVec3(const double* xyz) { return {xyz[0], xyz[1], xyz[2]}; }
constexpr void store(Vec3 a, double* xyz) {
  xyz[0] = a.x;
  xyz[1] = a.y;
  xyz[2] = a.z;
}

inline Vec3 position3d(const ZEL5_Mesh& mesh, int ip) { return toVec3(mesh.points[ip].c); }

inline Vec3 areaNormal(const ZEL5_Mesh& mesh, int a, int b, int c) {
  return areaNormal(position3d(mesh, a), position3d(mesh, b), position3d(mesh, c));
}
inline Vec3 areaNormal(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria) {
  return areaNormal(mesh, tria.v[0], tria.v[1], tria.v[2]);
}

}  // namespace zel
