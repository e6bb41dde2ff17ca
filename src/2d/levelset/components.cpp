#include "2d/levelset/components.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "common/algebra/vec2.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/sides.h"
#include "common/levelset/values.h"

using namespace zel;

namespace {

constexpr double kZeroInAreas = 1e-12;
constexpr int kPositive = 1;
constexpr int kNegative = -1;

double wholeArea(const ZEL5_Mesh& mesh, int k) {
  const auto [a, b, c] = mesh.trias[k].v;
  return ZEL2D_triaArea(&mesh, a, b, c);
}

// The area between vertex i of a triangle and the level, which separates it from the two others.
double cornerArea(const ZEL5_Mesh& mesh, const ZEL5_Sol& ls, int k, int i) {
  const int apex = mesh.trias[k].v[i];
  const auto towardsLevel = [&](int end) {
    return ls.values[apex] / (ls.values[apex] - ls.values[end]) * (position(mesh, end) - position(mesh, apex));
  };
  const auto [a, b] = endsOf(mesh.trias[k], i);
  return 0.5 * std::fabs(cross(towardsLevel(a), towardsLevel(b)));
}

// The search for the components of one sign. A triangle that it has reached has the mesh's stamp in its splitMask.
class Sweep {
 public:
  Sweep(ZEL5_Mesh& mesh, ZEL5_Sol& ls, int32_t* pile, int sign) : mesh_(mesh), ls_(ls), pile_(pile), sign_(sign) {
    ++mesh.stamp;
  }

  // The number of components removed; nothing, after the report, when the tables are inconsistent.
  std::optional<int> removeParasites(double leastArea) {
    int removed = 0;
    for (const int k : usedTrias(mesh_)) {
      if (isReached(k) || std::ranges::none_of(mesh_.trias[k].v, [&](int ip) { return isInside(ip); })) continue;
      if (!gatherComponent(k)) return std::nullopt;
      if (area() < leastArea || (needsBase() && !restsOnBase())) {
        changeSign();
        ++removed;
      }
    }
    return removed;
  }

 private:
  bool isInside(int ip) const { return sign_ * ls_.values[ip] > 0; }
  bool isReached(int k) const { return mesh_.trias[k].splitMask == mesh_.stamp; }
  bool needsBase() const { return sign_ == kNegative && mesh_.params.nbr != 0; }
  std::span<const int32_t> component() const { return {pile_, pile_ + size_}; }

  bool reach(int k) {
    mesh_.trias[k].splitMask = mesh_.stamp;
    pile_[size_++] = k;
    return size_ <= mesh_.nt;
  }

  bool reachNeighbours(int k) {
    for (int i = 0; i < 3; ++i) {
      if (!isInside(mesh_.trias[k].v[i])) continue;
      for (const int side : {triNext[i], triPrev[i]}) {
        const int next = neighbour(mesh_, k, side);
        if (next != 0 && !isReached(next) && !reach(next)) return false;
      }
    }
    return true;
  }

  bool gatherComponent(int seed) {
    size_ = 0;
    if (!reach(seed)) {
      printErr("\n  ## Problem in length of pile; function rmc.\n");
      printErr(" Check that the level-set intersect the mesh.\n Exit program.\n");
      return false;
    }
    for (int done = 0; done < size_; ++done) {
      if (reachNeighbours(pile_[done])) continue;
      printErr("\n  ## Problem in length of pile; function rmc. Exit program.\n");
      return false;
    }
    return true;
  }

  double area() const {
    double sum = 0;
    for (const int k : component()) sum += ZEL2D_lsPartArea(&mesh_, &ls_, k, sign_);
    return sum;
  }

  bool restsOnBase() const {
    for (const int k : component()) {
      for (int i = 0; i < 3; ++i) {
        const auto [a, b] = endsOf(mesh_.trias[k], i);
        if ((isInside(a) || isInside(b)) && ZEL2D_isLsBaseReference(&mesh_, mesh_.trias[k].edg[i])) return true;
      }
    }
    return false;
  }

  void changeSign() {
    for (const int k : component()) {
      for (const int ip : mesh_.trias[k].v) {
        if (isInside(ip)) ls_.values[ip] = -sign_ * ZEL2D_LS_UNSNAP;
      }
    }
  }

  ZEL5_Mesh& mesh_;
  ZEL5_Sol& ls_;
  int32_t* pile_;  // room for nt + 1 triangles
  int sign_;
  int size_ = 0;
};

void clearSplitMasks(ZEL5_Mesh& mesh) {
  for (int k = 1; k <= mesh.nt; ++k) mesh.trias[k].splitMask = 0;
}

}  // namespace

double ZEL2D_triaArea(const ZEL5_Mesh* mesh, int ip0, int ip1, int ip2) {
  return 0.5 * std::fabs(orientation(*mesh, ip0, ip1, ip2));
}

double ZEL2D_lsPartArea(const ZEL5_Mesh* mesh, const ZEL5_Sol* ls, int k, int side) {
  std::array<int, 3> signs{};
  std::ranges::transform(mesh->trias[k].v, signs.begin(), [&](int ip) {
    return std::fabs(ls->values[ip]) < kZeroInAreas ? 0 : ls->values[ip] > 0 ? kPositive : kNegative;
  });
  if (std::ranges::count(signs, side) == 0) return 0;
  if (std::ranges::count(signs, -side) == 0) return wholeArea(*mesh, k);

  const int loneSign = std::ranges::count(signs, kNegative) == 1 ? kNegative : kPositive;
  const double corner = cornerArea(*mesh, *ls, k, std::ranges::find(signs, loneSign) - signs.begin());
  return side == loneSign ? corner : wholeArea(*mesh, k) - corner;
}

int ZEL2D_isLsBaseReference(const ZEL5_Mesh* mesh, int ref) {
  return std::ranges::count(std::span(mesh->params.lsBaseRefs, mesh->params.nbr), ref) > 0;
}

int ZEL2D_rmc(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  clearSplitMasks(*mesh);
  double totalArea = 0;
  for (const int k : usedTrias(*mesh)) totalArea += wholeArea(*mesh, k);
  const double leastArea = mesh->params.rmc * totalArea;

  const auto pile = makeCountedScratch<int32_t>(*mesh, mesh->nt + size_t{1}, "temporary table", OnRefusal::exitLine);
  if (!pile) return 0;
  const auto positive = Sweep(*mesh, *ls, pile.get(), kPositive).removeParasites(leastArea);
  if (!positive) return 0;
  const auto negative = Sweep(*mesh, *ls, pile.get(), kNegative).removeParasites(leastArea);
  if (!negative) return 0;

  clearSplitMasks(*mesh);
  if (isVerbose(*mesh, 0)) {
    printOut("\n  *** Removed %d positive parasitic bubbles and %d negative parasitic bubbles\n", *positive, *negative);
  }
  return 1;
}
