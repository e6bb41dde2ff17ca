// Turns the bytes into a small boundary or mesh, with sizes, a level set and options, and runs an entry on it. No input
// may crash or hang a run. From a valid input, what a run calls savable is valid, and success keeps the domain.
#include <fuzzer/FuzzedDataProvider.h>
#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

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

struct Domain {
  double area = 0;
  int euler = 0;
};

void demand(bool holds, const std::string& what) {
  if (holds) return;
  __sanitizer_report_error_summary(what.c_str());
  std::abort();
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

// Rings that cross or touch must fail. If they do not, the domain is what the outermost ones enclose.
Domain fillBoundary(Model& model, Choices& choose) {
  const int cells = 4 << choose.between(0, 5);
  std::vector<Ring> rings(choose.between(1, 3));
  for (Ring& ring : rings) {
    ring.resize(choose.between(3, 24));
    for (Vec2& point : ring) point = choose.gridPoint(cells);
    // Most random rings cross themselves; few do once they are sorted round the centre.
    const auto angle = [](Vec2 p) { return std::atan2(p.y - 0.51, p.x - 0.52); };
    if (!choose.oneIn(3)) std::ranges::sort(ring, {}, angle);
  }
  model.fill(boundary(rings));
  Domain domain;
  for (const Ring& ring : rings) {
    const auto holdsIt = [&](const Ring& other) { return &other != &ring && encloses(other, ring[0]); };
    if (std::ranges::any_of(rings, holdsIt)) continue;
    domain.area += enclosedArea(ring);
    ++domain.euler;
  }
  return domain;
}

Shape shakenGrid(Choices& choose) {
  const int n = choose.between(1, 5);
  const int lowestRef = choose.oneIn(4) ? -1 : 0, highestRef = choose.between(0, 2);
  Shape shape = grid(n, [&](Vec2) { return choose.between(lowestRef, highestRef); });
  if (choose.oneIn(2)) {
    for (Vec2& point : shape.points) point += (0.6 / n) * choose.gridPoint(8);
  }
  if (choose.oneIn(2)) std::erase_if(shape.trias, [&](const Shape::Tria&) { return choose.oneIn(6); });
  for (const Shape::Tria& tria : shape.trias) {
    if (choose.oneIn(8)) shape.edges.push_back({tria.v[choose.between(0, 1)], tria.v[2], choose.between(0, 2)});
  }
  return shape;
}

// No domain when the mesh is not a valid one.
std::optional<Domain> fillMesh(Model& model, Choices& choose) {
  Shape shape = shakenGrid(choose);
  const bool damaged = choose.oneIn(8);
  const auto anyPoint = [&] { return choose.between(1, shape.points.size()); };
  for (int n = damaged ? choose.between(1, 4) : 0; n > 0; --n) {
    switch (choose.between(0, 3)) {
      case 0: shape.trias.push_back({{anyPoint(), anyPoint(), anyPoint()}}); break;
      case 1: shape.edges.push_back({anyPoint(), anyPoint()}); break;
      case 2: shape.quads.push_back({{anyPoint(), anyPoint(), anyPoint(), anyPoint()}}); break;
      default: shape.points[anyPoint() - 1] = shape.points[anyPoint() - 1];
    }
  }
  model.fill(shape);
  if (damaged || !defectOf(*model.mesh).empty()) return std::nullopt;
  return Domain{areaOf(*model.mesh), eulerCharacteristicOf(*model.mesh)};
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

void chooseSizes(const Model& model, Choices& choose) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const bool wild = choose.oneIn(8);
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
    if (choose.oneIn(6)) ZEL2D_Set_iparameter(model.mesh, model.met, code, 1);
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
  if (choose.oneIn(3) && ZEL2D_Set_iparameter(model.mesh, model.ls, ZEL2D_IPARAM_lsreferences, 3)) {
    for (const int ref : {0, 1, 2}) {
      ZEL2D_Set_multiMat(model.mesh, model.ls, ref, choose.between(0, 1), 20 + ref, 30 + ref);
    }
  }
  if (choose.oneIn(4) && ZEL2D_Set_iparameter(model.mesh, model.ls, ZEL2D_IPARAM_lsbasereferences, 1)) {
    ZEL2D_Set_lsBaseReference(model.mesh, model.ls, choose.between(0, 2));
  }
}

void checkResult(const ZEL5_Mesh& mesh, int status, const Domain& domain) {
  if (status == ZEL5_STATUS_FATAL_FAILURE) return;
  demand(defectOf(mesh).empty(), defectOf(mesh));
  if (status != ZEL5_STATUS_OK || mesh.params.nsd != 0) return;
  demand(eulerCharacteristicOf(mesh) == domain.euler, "the topology has changed");
  // Otherwise the boundary is read as a smooth curve, which encloses another area than its polygon.
  const bool keepsPolygon = mesh.params.angleCos == 1.0 || mesh.params.nosurf;
  demand(!keepsPolygon || std::abs(areaOf(mesh) - domain.area) < 1e-6, "the area has changed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enum Entry { kGenerate, kAdapt, kCut };
  Choices choose(data, size);
  Model model;
  model.mesh->params.memLimitMB = 1;
  const int entry = choose.between(kGenerate, kCut);
  chooseOptions(model, choose);
  const std::optional<Domain> domain = entry == kGenerate ? fillBoundary(model, choose) : fillMesh(model, choose);
  if (entry == kCut) chooseLevelSet(model, choose);
  chooseSizes(model, choose);
  markEntities(model.mesh, choose);
  if (choose.oneIn(4)) {
    if (model.mesh->nt > 0) model.dropSpareCapacity();
    model.limitBudget(400 * choose.between(0, 255));
  }

  const int status = entry == kGenerate ? ZEL2D_zel2dmesh(model.mesh, model.met)
                     : entry == kAdapt  ? ZEL2D_zel2dlib(model.mesh, model.met)
                                        : ZEL2D_zel2dls(model.mesh, model.ls, model.met);
  if (domain) checkResult(*model.mesh, status, *domain);
  return 0;
}
