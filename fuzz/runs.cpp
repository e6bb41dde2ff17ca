// Turns the bytes into a small boundary or mesh, with sizes, a level set and options, and runs an entry on it. No input
// may crash or hang a run. From a valid input, what a run calls savable is valid, success keeps the domain, and a cut
// that succeeds does not branch.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "common/core/entities.h"
#include "demand.h"
#include "support/fixtures.h"
#include "support/validity.h"

using namespace zel;
using namespace zel::test;

namespace {

// Every choice is small, so that collinear points, equal values and exact zeros are common.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : bytes_(data, size) {}

  // The first of the range once the bytes are used up.
  int between(int first, int last) { return bytes_.ConsumeIntegralInRange(first, last); }
  bool oneIn(int n) { return between(1, n) == n; }
  double among(std::initializer_list<double> values) { return values.begin()[between(0, values.size() - 1)]; }
  Vec2 gridPoint(int cells) { return Vec2{1.0 * between(0, cells), 1.0 * between(0, cells)} / cells; }

 private:
  FuzzedDataProvider bytes_;
};

enum Entry { kGenerate, kAdapt, kCut };

struct Domain {
  double area = 0;
  int euler = 0;
  std::optional<double> areaOfPart = {};  // that of reference 2, which only an adaptation keeps
};

Domain domainOf(const ZEL5_Mesh& mesh, Entry entry) {
  return {areaOf(mesh), eulerCharacteristicOf(mesh), entry == kAdapt ? std::optional(areaOf(mesh, 2)) : std::nullopt};
}

double enclosedArea(const Ring& ring) {
  double doubled = 0;
  for (size_t i = 0; i < ring.size(); ++i) doubled += cross(ring[i], ring[(i + 1) % ring.size()]);
  return std::abs(doubled) / 2;
}

bool encloses(const Ring& ring, Vec2 p) {
  bool inside = false;
  for (size_t i = 0; i < ring.size(); ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
    if ((a.y > p.y) != (b.y > p.y)) inside ^= (orientation(a, b, p) > 0) == (b.y > a.y);
  }
  return inside;
}

// At times more than the lists of a ball or a cavity can hold.
int chooseManySides(Choices& choose) { return choose.oneIn(16) ? choose.between(1020, 1030) : choose.between(3, 40); }

// A ring that is more than a few random points crosses itself, unless it is sorted round its centre.
Ring chooseRing(Choices& choose, int cells) {
  if (choose.oneIn(16)) return circle(chooseManySides(choose), 0.5, {0.5, 0.5});
  Ring ring(choose.between(3, choose.oneIn(2) ? 24 : 6));
  for (Vec2& point : ring) point = choose.gridPoint(cells);
  if (choose.oneIn(4)) return ring;
  std::ranges::sort(ring, {}, [](Vec2 p) { return std::atan2(p.y - 0.51, p.x - 0.52); });
  const auto end = std::unique(ring.begin(), ring.end(), [](Vec2 p, Vec2 q) { return squaredNorm(p - q) == 0; });
  if (end - ring.begin() >= 3) ring.erase(end, ring.end());
  return ring;
}

// The domain is what the outermost rings enclose. Rings that cross or touch have none, and must fail.
Domain domainOf(const std::vector<Ring>& rings) {
  Domain domain;
  for (const Ring& ring : rings) {
    const auto holdsIt = [&](const Ring& other) { return &other != &ring && encloses(other, ring[0]); };
    if (std::ranges::any_of(rings, holdsIt)) continue;
    domain.area += enclosedArea(ring);
    ++domain.euler;
  }
  return domain;
}

// Makes slivers of the triangles, and points that were in line only nearly so.
auto chooseDistortion(Choices& choose) {
  const double height = choose.among({1, 1, 0.7, 0.03, 1e-4}), shear = choose.among({0, 0, 0.3});
  const double offset = choose.among({0, 0, -0.1, 1234.5});
  return [=](Vec2& p) { p = {p.x + offset, height * p.y + shear * p.x}; };
}

// Adds entities that fit nowhere, and spoils those that are there.
void damage(Shape& shape, Choices& choose) {
  const auto anyPoint = [&] { return choose.between(1, shape.points.size()); };
  for (int n = choose.between(1, 8); n > 0; --n) {
    const int a = anyPoint(), b = anyPoint();
    switch (choose.between(0, shape.trias.empty() ? 2 : 5)) {
      case 0: shape.edges.push_back({a, b}); break;
      case 1: shape.points[a - 1] = choose.oneIn(2) ? shape.points[b - 1] : choose.gridPoint(8); break;
      case 2: shape.edges.resize(shape.edges.size() * 3 / 4); break;
      case 3: shape.trias.push_back({{a, b, anyPoint()}, choose.between(0, 1)}); break;
      case 4: shape.quads.push_back({{a, b, anyPoint(), anyPoint()}}); break;
      default: std::ranges::reverse(shape.trias[a % shape.trias.size()].v);
    }
  }
}

std::optional<Domain> fillBoundary(Model& model, Choices& choose) {
  const int cells = 4 << choose.between(0, 5);
  std::vector<Ring> rings{chooseRing(choose, cells)};
  while (rings.size() < 4 && choose.oneIn(3)) {
    const Vec2 corner = choose.gridPoint(8);
    for (Vec2& point : rings.emplace_back(chooseRing(choose, cells))) point = corner + point / 4;
  }
  Shape shape = boundary(rings);
  while (shape.points.size() < 100 && choose.oneIn(4)) shape.points.push_back(choose.gridPoint(cells));
  const bool damaged = choose.oneIn(8);
  if (damaged) damage(shape, choose);
  const auto distort = chooseDistortion(choose);
  std::ranges::for_each(shape.points, distort);
  for (Ring& ring : rings) std::ranges::for_each(ring, distort);
  model.fill(shape);
  return damaged ? std::nullopt : std::optional(domainOf(rings));
}

Shape shakenGrid(Choices& choose) {
  const int n = choose.between(1, 5);
  const int lowestRef = choose.oneIn(4) ? -1 : 0, highestRef = choose.between(0, 2);
  Shape shape = grid(n, [&](Vec2) { return choose.between(lowestRef, highestRef); });
  if (choose.oneIn(2)) {
    for (Vec2& point : shape.points) point += (0.6 / n) * choose.gridPoint(8);
  }
  while (shape.trias.size() > 2 && choose.oneIn(8)) {
    const auto cell = shape.trias.begin() + 2 * choose.between(0, shape.trias.size() / 2 - 1);
    shape.quads.push_back({{cell[0].v[0], cell[0].v[1], cell[0].v[2], cell[1].v[2]}});
    shape.trias.erase(cell, cell + 2);
  }
  if (choose.oneIn(2)) std::erase_if(shape.trias, [&](const Shape::Tria&) { return choose.oneIn(6); });
  for (const Shape::Tria& tria : shape.trias) {
    if (choose.oneIn(8)) shape.edges.push_back({tria.v[choose.between(0, 1)], tria.v[2], choose.between(0, 2)});
  }
  return shape;
}

// No domain when the mesh is not a valid one.
std::optional<Domain> fillMesh(Entry entry, Model& model, Choices& choose) {
  Shape shape = choose.oneIn(16) ? fan(chooseManySides(choose)) : shakenGrid(choose);
  const bool damaged = choose.oneIn(8);
  if (damaged) damage(shape, choose);
  std::ranges::for_each(shape.points, chooseDistortion(choose));
  model.fill(shape);
  if (damaged || !defectOf(*model.mesh).empty()) return std::nullopt;
  return domainOf(*model.mesh, entry);
}

void markEntities(ZEL5_Mesh* mesh, Choices& choose) {
  for (int n = choose.between(0, 4); n > 0; --n) {
    const std::pair<int (*)(ZEL5_Mesh*, int), int> marks[] = {{ZEL2D_Set_corner, mesh->np},
                                                              {ZEL2D_Set_requiredVertex, mesh->np},
                                                              {ZEL2D_Set_requiredEdge, mesh->na},
                                                              {ZEL2D_Set_requiredTriangle, mesh->nt}};
    const auto [mark, count] = marks[choose.between(0, 3)];
    mark(mesh, choose.between(0, count));
  }
}

void chooseSizes(const Model& model, bool wild, Choices& choose) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (wild && choose.oneIn(4)) ZEL2D_Set_dparameter(model.mesh, model.met, ZEL2D_DPARAM_hmax, 1e300);
  const auto size = [&](Vec2) {
    if (wild && choose.oneIn(8)) return choose.among({0, -1, 1e-300, 1e-9, 1e300, kInfinity, std::nan("")});
    return choose.among({0.3, 0.05, 0.1, 1, 5});
  };
  const auto tensor = [&](Vec2 p) {
    const double a = std::pow(size(p), -2), b = std::pow(size(p), -2);
    return std::array{a, choose.among({0, 0.5, -0.9, 0.999, wild ? 2.0 : 0.0}) * std::sqrt(a * b), b};
  };
  switch (choose.between(0, 4)) {
    case 1: ZEL2D_Set_dparameter(model.mesh, model.met, ZEL2D_DPARAM_hsiz, size({})); break;
    case 2: ZEL2D_Set_iparameter(model.mesh, model.met, ZEL2D_IPARAM_optim, 1); break;
    case 3: model.setScalars(model.met, size); break;
    case 4: model.setTensors(model.met, tensor); break;
    default: break;
  }
}

void chooseOptions(const Model& model, Choices& choose) {
  for (const int code : {ZEL2D_IPARAM_debugMode, ZEL2D_IPARAM_opnbdy, ZEL2D_IPARAM_noinsert, ZEL2D_IPARAM_noswap,
                         ZEL2D_IPARAM_nomove, ZEL2D_IPARAM_nosurf, ZEL2D_IPARAM_nreg, ZEL2D_IPARAM_xreg,
                         ZEL2D_IPARAM_anisotropy, ZEL2D_IPARAM_nosizreq, ZEL2D_IPARAM_nofem, ZEL2D_IPARAM_nsd}) {
    ZEL2D_Set_iparameter(model.mesh, model.met, code, choose.oneIn(6));
  }
  const auto maybe = [&](int code, std::initializer_list<double> values) {
    if (choose.oneIn(3)) ZEL2D_Set_dparameter(model.mesh, model.met, code, choose.among(values));
  };
  ZEL2D_Set_dparameter(model.mesh, model.met, ZEL2D_DPARAM_angleDetection, choose.among({0, 45, 0, 100, 180}));
  maybe(ZEL2D_DPARAM_hmin, {0.01, 0.2, 2});
  maybe(ZEL2D_DPARAM_hmax, {0.08, 0.5, 3});
  maybe(ZEL2D_DPARAM_hausd, {0.002, 0.1, 10});
  maybe(ZEL2D_DPARAM_hgrad, {-1, 1.05, 4});
  maybe(ZEL2D_DPARAM_hgradreq, {-1, 1.05});
  maybe(ZEL2D_DPARAM_rmc, {0, 0.1});
  if (choose.oneIn(4) && ZEL2D_Set_iparameter(model.mesh, model.met, ZEL2D_IPARAM_parameters, 2)) {
    ZEL2D_Set_localParameter(model.mesh, model.met, choose.between(ZEL5_Edg, ZEL5_Triangle), choose.between(0, 2),
                             choose.among({0.01, 0.3}), choose.among({0.1, 1}), 0.02);
  }
  if (choose.oneIn(8)) model.mesh->params.verbosity = 6;
}

void chooseLevelSet(const Model& model, Choices& choose) {
  model.setScalars(model.ls, [&](Vec2) { return choose.among({1, -1, 0, 0.3, -0.2, 1e-7, -1e-7, 2e-6, -1e4}); });
  ZEL5_Params& params = model.mesh->params;
  params.iso = choose.between(0, 2);
  params.isosurf = choose.oneIn(4);
  params.lsValue = choose.among({0, 0, 0, 0.3});
  if (choose.oneIn(3) && ZEL2D_Set_iparameter(model.mesh, model.ls, ZEL2D_IPARAM_lsreferences, 3)) {
    for (const int ref : {0, 1, 2}) {
      ZEL2D_Set_multiMat(model.mesh, model.ls, ref, choose.between(0, 1), 20 + ref, 30 + ref);
    }
  }
  if (choose.oneIn(4) && ZEL2D_Set_iparameter(model.mesh, model.ls, ZEL2D_IPARAM_lsbasereferences, 1)) {
    ZEL2D_Set_lsBaseReference(model.mesh, model.ls, choose.between(0, 2));
  }
}

bool isMetric(const ZEL5_Sol& met, int ip) {
  const double* m = met.values + met.size * ip;
  return m[0] > 0 && std::isfinite(m[0]) && (met.size == 1 || (std::isfinite(m[2]) && m[0] * m[2] > m[1] * m[1]));
}

// Only those of the triangles: a point outside a boundary may go.
std::vector<Vec2> requiredPointsOf(const ZEL5_Mesh& mesh) {
  std::vector<Vec2> required;
  for (const int k : usedTrias(mesh)) {
    for (const int ip : mesh.trias[k].v) {
      if (isRequired(mesh.points[ip])) required.push_back(position(mesh, ip));
    }
  }
  return required;
}

bool hasPointAt(const ZEL5_Mesh& mesh, Vec2 at) {
  const auto isThere = [&](const ZEL5_MeshPoint& point) { return squaredNorm(position(point) - at) < 1e-20; };
  return std::ranges::any_of(std::span(mesh.points + 1, mesh.np), isThere);
}

void checkSizes(const ZEL5_Mesh& mesh, const ZEL5_Sol& met) {
  demand(met.np == mesh.np, "the sizes do not match the points");
  for (const ZEL5_MeshTriangle& tria : std::span(mesh.trias + 1, mesh.nt)) {
    // Triangles of negative reference are left out of the size map.
    for (const int ip : tria.v) demand(tria.ref < 0 || isMetric(met, ip), "a size is not positive and finite");
  }
}

void checkResult(const ZEL5_Mesh& mesh, int status, const Domain& domain) {
  if (status == ZEL5_STATUS_FATAL_FAILURE) return;
  demand(defectOf(mesh).empty(), defectOf(mesh));
  if (status != ZEL5_STATUS_OK) return;
  for (int ia = 1; mesh.nq == 0 && ia <= mesh.na; ++ia) {
    demand(hasSide(mesh, mesh.edges[ia].a, mesh.edges[ia].b), "an edge is no side of a triangle");
  }
  if (mesh.params.nsd != 0) return;
  demand(eulerCharacteristicOf(mesh) == domain.euler, "the topology has changed");
  // Otherwise the boundary is read as a smooth curve, which encloses another area than its polygon.
  if (mesh.params.angleCos != 1.0 && !mesh.params.nosurf) return;
  constexpr double kSlack = 1e-7;  // a turn of 1e-8 has the cosine 1, and is no corner
  demand(std::abs(areaOf(mesh) - domain.area) < kSlack, "the area has changed");
  demand(!domain.areaOfPart || std::abs(areaOf(mesh, 2) - *domain.areaOfPart) < kSlack, "an interface has moved");
}

// No point of a cut that succeeds meets three sides of its curve within one fan of triangles; where the domain touches
// itself, each fan has its own. With iso = 2 the edges of reference isoref are the curve. With iso = 1 it parts the
// triangles inside from those outside: a side that a run keeps for another reason, required or with opnbdy, may lie on
// the level and carry isoref without being part of it. Materials may give three references, which may meet at a point
// of the curve. Boundary mode marks points and no sides.
void checkCut(const ZEL5_Mesh& mesh) {
  constexpr int kInside = 3, kOutside = 2;
  const ZEL5_Params& params = mesh.params;
  if (params.isosurf || (params.iso != 2 && params.nmaterials != 0)) return;
  const Sides curve = params.iso == 2 ? edgesOf(mesh, params.isoref) : sidesBetween(mesh, kInside, kOutside);
  for (const auto& [ip, sides] : sidesMeetingInOneFan(mesh, curve)) {
    demand(sides < 3, "the cut branches at point " + std::to_string(ip));
  }
}

// Chooses the rest of the input, and runs the entry. The domain is not known when the input is not valid.
int runEntry(Entry entry, const Model& model, const std::optional<Domain>& domain, bool wild, Choices& choose) {
  if (entry == kCut) chooseLevelSet(model, choose);
  chooseSizes(model, wild, choose);
  markEntities(model.mesh, choose);
  if (choose.oneIn(3)) model.dropSpareCapacity();
  if (choose.oneIn(4)) model.limitBudget(choose.among({20, 400}) * choose.between(0, 255));
  const std::vector<Vec2> required = requiredPointsOf(*model.mesh);
  const int status = entry == kGenerate ? ZEL2D_zel2dmesh(model.mesh, model.met)
                     : entry == kAdapt  ? ZEL2D_zel2dlib(model.mesh, model.met)
                                        : ZEL2D_zel2dls(model.mesh, model.ls, model.met);
  if (domain) checkResult(*model.mesh, status, *domain);
  if (domain && status == ZEL5_STATUS_OK && !wild) checkSizes(*model.mesh, *model.met);
  if (domain && status == ZEL5_STATUS_OK && entry == kCut) checkCut(*model.mesh);
  if (domain && status == ZEL5_STATUS_OK && model.mesh->params.nsd == 0) {
    for (const Vec2 point : required) demand(hasPointAt(*model.mesh, point), "a required point is lost");
  }
  return status;
}

// A simulation adapts one mesh again and again, with the tags, normals and tables that the last run has left.
void runAgain(const Model& model, bool wasValid, bool wild, Choices& choose) {
  ZEL5_Params& params = model.mesh->params;
  params.iso = params.isosurf = params.optim = 0;
  params.hsiz = -1;
  model.limitBudget(500000);
  if (!choose.oneIn(3)) ZEL2D_Reset_solution(model.mesh, model.met);
  if (choose.oneIn(2)) chooseOptions(model, choose);
  const Entry entry = choose.oneIn(2) ? kCut : kAdapt;
  const auto domain = wasValid ? std::optional(domainOf(*model.mesh, entry)) : std::nullopt;
  runEntry(entry, model, domain, wild, choose);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Choices choose(data, size);
  Model model;
  model.mesh->params.memLimitMB = 1;
  const auto entry = static_cast<Entry>(choose.between(kGenerate, kCut));
  const bool twice = choose.oneIn(3);
  const bool wild = choose.oneIn(8);  // sizes that are none, or that no tensor of doubles can hold
  chooseOptions(model, choose);
  const std::optional<Domain> domain =
      entry == kGenerate ? fillBoundary(model, choose) : fillMesh(entry, model, choose);
  const int status = runEntry(entry, model, domain, wild, choose);
  if (twice && status != ZEL5_STATUS_FATAL_FAILURE && model.mesh->nt > 0)
    runAgain(model, domain.has_value(), wild, choose);
  return 0;
}
