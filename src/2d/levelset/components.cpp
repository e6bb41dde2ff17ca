/*
 * Splits the regions of positive and of negative level set into connected components and flips the
 * sign of the parasitic ones. ZEL2D_rmc derives the least area from the whole mesh and runs
 * removeParasites for the positive phase, then for the negative one, which therefore sees the
 * values already flipped. Each pass gathers a component through the adjacency, judges it, and
 * changes its vertices if needed. The passes share one pile and use splitMask as the mark of
 * visited triangles.
 */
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
#include "common/levelset/level.h"

using namespace zel;

namespace {

// Applies to areas only. A vertex with value 1e-13 counts as zero there, yet Phase::holds still
// places it in the positive phase.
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
    // The level is found by linear interpolation. With 1 at the apex and -1 and -3 at the ends, it
    // cuts the sides at 1/2 and 1/4, so the corner has 1/8 of the triangle's area.
    return ls.values[apex] / (ls.values[apex] - ls.values[end]) * (position(mesh, end) - position(mesh, apex));
  };
  const auto [a, b] = endsOf(mesh.trias[k], i);
  return 0.5 * std::fabs(cross(towardsLevel(a), towardsLevel(b)));
}

// The part of the domain where the level set has one sign.
struct Phase {
  ZEL5_Sol& ls;
  int sign;

  // The comparison is strict, so a vertex with value zero belongs to neither phase.
  bool holds(int ip) const { return sign * ls.values[ip] > 0; }
};

using Component = std::span<const int32_t>;

// Marks from an earlier pass hold an older stamp and don't count. A triangle that the level
// crosses can thus be visited in both passes.
bool isReached(const ZEL5_Mesh& mesh, int k) { return mesh.trias[k].splitMask == mesh.stamp; }

// The triangles of the component that reaches into the seed, on a pile with room for nt + 1. Empty, after the report,
// when the tables are inconsistent.
Component gatherComponent(ZEL5_Mesh& mesh, Phase phase, int seed, int32_t* pile) {
  int size = 0;
  const auto reach = [&](int k) {
    // Marked when it joins the pile rather than when it is processed, so no triangle joins twice.
    mesh.trias[k].splitMask = mesh.stamp;
    pile[size++] = k;
    // The entry is written before the test, which is why the pile needs nt + 1 slots.
    return size <= mesh.nt;
  };
  if (!reach(seed)) {
    printErr("\n  ## Problem in length of pile; function rmc.\n");
    printErr(" Check that the level-set intersect the mesh.\n Exit program.\n");
    return {};
  }
  // The pile is worked through from the front while reach appends at the back, until no new
  // neighbour turns up.
  for (int done = 0; done < size; ++done) {
    const int k = pile[done];
    for (int i = 0; i < 3; ++i) {
      if (!phase.holds(mesh.trias[k].v[i])) continue;
      // Side i lies opposite vertex i, so the other two sides are those that meet at it. The
      // search therefore crosses only sides with an end in the phase.
      for (const int next : {neighbour(mesh, k, triNext[i]), neighbour(mesh, k, triPrev[i])}) {
        if (next == 0 || isReached(mesh, next) || reach(next)) continue;
        printErr("\n  ## Problem in length of pile; function rmc. Exit program.\n");
        return {};
      }
    }
  }
  return {pile, pile + size};
}

bool restsOnBase(const ZEL5_Mesh& mesh, Phase phase, Component component) {
  for (const int k : component) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(mesh.trias[k], i);
      if ((phase.holds(a) || phase.holds(b)) && ZEL2D_isLsBaseReference(&mesh, mesh.trias[k].edg[i])) return true;
    }
  }
  return false;
}

bool isParasitic(const ZEL5_Mesh& mesh, Phase phase, Component component, double leastArea) {
  double area = 0;
  for (const int k : component) area += ZEL2D_lsPartArea(&mesh, &phase.ls, k, phase.sign);
  const bool needsBase = phase.sign == kNegative && mesh.params.nbr != 0;
  return area < leastArea || (needsBase && !restsOnBase(mesh, phase, component));
}

void changeSign(const ZEL5_Mesh& mesh, Phase phase, Component component) {
  for (const int k : component) {
    for (const int ip : mesh.trias[k].v) {
      // The old magnitude is lost. A vertex shared by several triangles changes once, as it has
      // left the phase after that.
      if (phase.holds(ip)) phase.ls.values[ip] = -phase.sign * ZEL2D_LS_UNSNAP;
    }
  }
}

// The number of components removed; nothing after a failure.
std::optional<int> removeParasites(ZEL5_Mesh& mesh, Phase phase, double leastArea, int32_t* pile) {
  ++mesh.stamp;
  int removed = 0;
  for (const int k : usedTrias(mesh)) {
    if (isReached(mesh, k) || std::ranges::none_of(mesh.trias[k].v, [&](int ip) { return phase.holds(ip); })) continue;
    // The component is a view of the pile and is valid only until the next one is gathered.
    const Component component = gatherComponent(mesh, phase, k, pile);
    if (component.empty()) return std::nullopt;
    if (!isParasitic(mesh, phase, component, leastArea)) continue;
    changeSign(mesh, phase, component);
    ++removed;
  }
  return removed;
}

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

  // Both signs occur here. With the values 1, -1 and -3 two are negative, so the positive vertex
  // is alone: its side gets the corner, the negative side the rest.
  const int loneSign = std::ranges::count(signs, kNegative) == 1 ? kNegative : kPositive;
  const double corner = cornerArea(*mesh, *ls, k, std::ranges::find(signs, loneSign) - signs.begin());
  return side == loneSign ? corner : wholeArea(*mesh, k) - corner;
}

// Only the references stored so far: the slots of a table declared larger hold no reference.
int ZEL2D_isLsBaseReference(const ZEL5_Mesh* mesh, int ref) {
  return std::ranges::count(std::span(mesh->params.lsBaseRefs, mesh->params.nbrSet), ref) > 0;
}

int ZEL2D_rmc(ZEL5_Mesh* mesh, ZEL5_Sol* ls) {
  clearSplitMasks(*mesh);
  double totalArea = 0;
  for (const int k : usedTrias(*mesh)) totalArea += wholeArea(*mesh, k);
  // With rmc = 0.01 and a mesh of area 4, components below 0.04 are removed.
  const double leastArea = mesh->params.rmc * totalArea;

  const auto pile = makeCountedScratch<int32_t>(*mesh, mesh->nt + size_t{1}, "temporary table", OnRefusal::exitLine);
  if (!pile) return 0;
  const auto positive = removeParasites(*mesh, {*ls, kPositive}, leastArea, pile.get());
  if (!positive) return 0;
  const auto negative = removeParasites(*mesh, {*ls, kNegative}, leastArea, pile.get());
  if (!negative) return 0;

  // Cutting along the level takes a mask other than 0 as a triangle to be split, so no mark may
  // stay behind.
  clearSplitMasks(*mesh);
  if (isVerbose(*mesh, 0)) {
    printOut("\n  *** Removed %d positive parasitic bubbles and %d negative parasitic bubbles\n", *positive, *negative);
  }
  return 1;
}
