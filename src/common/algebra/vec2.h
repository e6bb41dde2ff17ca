// Points and vectors of the plane.
#pragma once

#include <cmath>

#include "zel2d/types.h"

namespace zel {

// Deliberately fifteen digits, not 1.0 / 3: the meshes depend on the last bits.
constexpr double kThird = 0.333333333333333;

// Squared lengths and doubled areas below these count as zero, in the unit box.
constexpr double kTiny = 1e-30;
constexpr double kVanishing = 1e-200;

struct Vec2 {
  double x, y;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(double s, Vec2 a) { return {s * a.x, s * a.y}; }
constexpr Vec2 operator/(Vec2 a, double s) { return {a.x / s, a.y / s}; }
constexpr Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }

constexpr double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
constexpr double squaredNorm(Vec2 a) { return dot(a, a); }
inline double norm(Vec2 a) { return std::sqrt(squaredNorm(a)); }
constexpr Vec2 midpoint(Vec2 a, Vec2 b) { return 0.5 * (a + b); }

// Quarter turns: counter-clockwise, and clockwise.
constexpr Vec2 turnedLeft(Vec2 a) { return {-a.y, a.x}; }
constexpr Vec2 turnedRight(Vec2 a) { return {a.y, -a.x}; }

// The unit vector along a, which must not be null.
inline Vec2 unit(Vec2 a) { return (1.0 / norm(a)) * a; }
// The same, or a itself when its squared norm is not above the floor.
inline Vec2 normalised(Vec2 a, double floor) { return squaredNorm(a) > floor ? unit(a) : a; }

// Twice the signed area of the triangle: positive when it is counter-clockwise.
constexpr double orientation(Vec2 a, Vec2 b, Vec2 c) { return cross(b - a, c - a); }

constexpr Vec2 toVec2(const double* xy) { return {xy[0], xy[1]}; }
constexpr void store(Vec2 a, double* xy) {
  xy[0] = a.x;
  xy[1] = a.y;
}

inline Vec2 position(const ZEL5_MeshPoint& point) { return toVec2(point.c); }
inline Vec2 position(const ZEL5_Mesh& mesh, int ip) { return position(mesh.points[ip]); }
inline Vec2 normalAt(const ZEL5_MeshPoint& point) { return toVec2(point.n); }
// What reads a normal takes it for a unit vector, so a point's normal is given unit length; a null one stays null.
inline void setNormal(ZEL5_MeshPoint& point, Vec2 normal) { store(normalised(normal, kTiny), point.n); }

inline double orientation(const ZEL5_Mesh& mesh, int a, int b, int c) {
  return orientation(position(mesh, a), position(mesh, b), position(mesh, c));
}

}  // namespace zel
