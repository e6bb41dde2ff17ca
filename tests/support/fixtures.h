// Meshes for the tests to work on.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "common/algebra/vec2.h"
#include "zel2d.h"

namespace zel::test {

// A mesh as plain lists. Vertex numbers start at 1.
struct Shape {
  struct Tria {
    std::array<int, 3> v;
    int ref = 0;
  };
  struct Edge {
    int a, b;
    int ref = 0;
  };
  struct Quad {
    std::array<int, 4> v;
    int ref = 0;
  };

  std::vector<Vec2> points = {};
  std::vector<Tria> trias = {};
  std::vector<Edge> edges = {};
  std::vector<Quad> quads = {};
};

using Ring = std::vector<Vec2>;

// The unit square in n by n cells of two triangles, without edges. Point (i / n, j / n) has the number
// 1 + i + (n + 1) * j. A triangle's reference is refAt(its centroid), or 0.
Shape grid(int n, const std::function<int(Vec2)>& refAt = {});

// A regular polygon of n triangles round point 1, which lies at the origin; the radius is 1.
Shape fan(int n);

// Counter-clockwise rings. A rectangle starts at the origin and has so many edges on each side.
Ring circle(int n, double radius = 1.0, Vec2 centre = {0, 0});
Ring rectangle(double width, double height, int edgesPerSide = 1);

// Closed curves without triangles. The edges of ring r, counted from 1, have the reference r.
Shape boundary(const std::vector<Ring>& rings);

// Owns a silent mesh (verbosity -1) with its three solution records.
class Model {
 public:
  Model();
  explicit Model(const Shape& shape);
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  ~Model();

  // Replaces the mesh's entities, tagged as a reader would.
  void fill(const Shape& shape);

  // Size a record for the mesh and sample a function at its points.
  void setScalars(ZEL5_Sol* sol, const std::function<double(Vec2)>& f) const;
  void setVectors(ZEL5_Sol* sol, const std::function<Vec2(Vec2)>& f) const;
  void setTensors(ZEL5_Sol* sol, const std::function<std::array<double, 3>(Vec2)>& f) const;

  // Leaves room for so many more bytes only.
  void limitBudget(size_t bytesLeft) const { mesh->memoryLimit = mesh->memoryUsed + bytesLeft; }

  // Shrinks the point and triangle tables, and what follows them, to their counts: the next take must grow them.
  void dropSpareCapacity() const;

  ZEL5_Mesh* mesh = nullptr;
  ZEL5_Sol* met = nullptr;
  ZEL5_Sol* ls = nullptr;
  ZEL5_Sol* disp = nullptr;
};

}  // namespace zel::test
