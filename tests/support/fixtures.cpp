/*
 * Builds test meshes in two stages: free functions produce a Shape of plain lists, and Model
 * copies it into a library mesh. Shape lists are indexed from 0 but the vertex numbers in them
 * start at 1, as do the mesh tables, whose record 0 stays unused. Solution values are sampled at
 * the points, so the mesh has to be filled before them. A library call that fails during building
 * throws through require.
 */
#include "support/fixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "2d/store/solution_values.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/sides.h"

namespace zel::test {
namespace {

void require(bool succeeded) {
  if (!succeeded) throw std::runtime_error("a fixture could not be built");
}

// Sizing comes first, because it provides the storage that valuesAt then points into.
template <class Sample>
void sampleAtPoints(ZEL5_Mesh* mesh, ZEL5_Sol* sol, int type, Sample sample) {
  require(ZEL2D_Set_solSize(mesh, sol, ZEL5_Vertex, mesh->np, type));
  for (const int ip : usedPoints(*mesh)) sample(position(*mesh, ip), valuesAt(*sol, ip));
}

template <class Record, class Element>
void copyElements(const std::vector<Element>& elements, Record* table) {
  // The increment comes before the first write, which skips record 0.
  for (const Element& element : elements) {
    std::ranges::copy(element.v, (++table)->v);
    table->ref = element.ref;
  }
}

}  // namespace

Shape grid(int n, const std::function<int(Vec2)>& refAt) {
  Shape shape;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) shape.points.push_back(Vec2{1.0 * i, 1.0 * j} / n);
  }
  const auto add = [&](int a, int b, int c) {
    const Vec2 centroid = (shape.points[a - 1] + shape.points[b - 1] + shape.points[c - 1]) / 3;
    shape.trias.push_back({{a, b, c}, refAt ? refAt(centroid) : 0});
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // These are the lower left corners of this row and of the next. With n = 2, i = 1 and j = 0
      // they are 2 and 5, giving the counter-clockwise triangles 2, 3, 6 and 2, 6, 5.
      const int low = 1 + i + (n + 1) * j, high = low + n + 1;
      add(low, low + 1, high + 1);
      add(low, high + 1, high);
    }
  }
  return shape;
}

Shape fan(int n) {
  Shape shape{.points = circle(n)};
  // Putting the centre in front shifts the rim to the numbers 2 to n + 1. The last triangle wraps
  // round: for n = 6 it is 1, 7, 2.
  shape.points.insert(shape.points.begin(), {0, 0});
  for (int i = 0; i < n; ++i) shape.trias.push_back({{1, 2 + i, 2 + (i + 1) % n}});
  return shape;
}

Ring circle(int n, double radius, Vec2 centre) {
  Ring ring;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * std::numbers::pi * i / n;
    ring.push_back(centre + radius * Vec2{std::cos(angle), std::sin(angle)});
  }
  return ring;
}

Ring rectangle(double width, double height, int edgesPerSide) {
  const Ring corners{{0, 0}, {width, 0}, {width, height}, {0, height}};
  Ring ring;
  for (int side = 0; side < 4; ++side) {
    const Vec2 from = corners[side], to = corners[(side + 1) % 4];
    // The far corner is left to the next side, so no point occurs twice and the ring has 4 *
    // edgesPerSide points.
    for (int i = 0; i < edgesPerSide; ++i) ring.push_back(from + (1.0 * i / edgesPerSide) * (to - from));
  }
  return ring;
}

Shape boundary(const std::vector<Ring>& rings) {
  Shape shape;
  int ref = 0;
  for (const Ring& ring : rings) {
    // This must be taken before the insertion. After a ring of four points the next one starts at
    // 5, and its last edge leads back to 5.
    const int first = shape.points.size() + 1, n = ring.size();
    shape.points.insert(shape.points.end(), ring.begin(), ring.end());
    ++ref;
    for (int i = 0; i < n; ++i) shape.edges.push_back({first + i, first + (i + 1) % n, ref});
  }
  return shape;
}

Model::Model() {
  require(ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_ppLs, &ls,
                          ZEL5_ARG_ppDisp, &disp, ZEL5_ARG_finish));
  mesh->params.verbosity = -1;
}

// Once the delegated constructor has finished, the destructor runs even if fill throws, so the
// mesh is released.
Model::Model(const Shape& shape) : Model() { fill(shape); }

Model::~Model() {
  ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_ppLs, &ls, ZEL5_ARG_ppDisp,
                 &disp, ZEL5_ARG_finish);
}

void Model::fill(const Shape& shape) {
  require(ZEL2D_Set_meshSize(mesh, shape.points.size(), shape.trias.size(), shape.quads.size(), shape.edges.size()));
  for (int ip = 1; ip <= mesh->np; ++ip) store(shape.points[ip - 1], mesh->points[ip].c);
  copyElements(shape.trias, mesh->trias);
  copyElements(shape.quads, mesh->quads);
  for (int ia = 1; ia <= mesh->na; ++ia) {
    const auto [a, b, ref] = shape.edges[ia - 1];
    mesh->edges[ia] = {a, b, ref, 0, KT_REFERENCE | KT_BDY};
  }
}

void Model::setScalars(ZEL5_Sol* sol, const std::function<double(Vec2)>& f) const {
  sampleAtPoints(mesh, sol, ZEL5_Scalar, [&](Vec2 at, double* values) { *values = f(at); });
}

void Model::setVectors(ZEL5_Sol* sol, const std::function<Vec2(Vec2)>& f) const {
  sampleAtPoints(mesh, sol, ZEL5_Vector, [&](Vec2 at, double* values) { store(f(at), values); });
}

void Model::setTensors(ZEL5_Sol* sol, const std::function<std::array<double, 3>(Vec2)>& f) const {
  sampleAtPoints(mesh, sol, ZEL5_Tensor, [&](Vec2 at, double* values) { std::ranges::copy(f(at), values); });
}

// The limits and the allocations must shrink together, with one more record than the count because
// of record 0. The free lists are emptied since they could lead to records beyond the new end.
void Model::dropSpareCapacity() const {
  mesh->npmax = mesh->np;
  mesh->ntmax = mesh->nt;
  mesh->npFree = mesh->ntFree = 0;
  require(resizeTable(*mesh, mesh->points, mesh->np + 1, "points"));
  require(resizeTable(*mesh, mesh->trias, mesh->nt + 1, "triangles"));
  require(!mesh->adja || resizeTable(*mesh, mesh->adja, adjacencyLength(mesh->nt), "adjacency"));
  for (ZEL5_Sol* sol : {met, ls, disp}) {
    sol->npmax = mesh->np;
    // A record that was never sized has no values to shrink.
    require(!sol->values || resizeTable(*mesh, sol->values, valuesLength(*sol, mesh->np), "values"));
  }
}

}  // namespace zel::test
