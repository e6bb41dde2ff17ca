#include "2d/generate/scattered_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>

#include "common/algebra/vec2.h"
#include "common/core/blocks.h"

namespace zel {
namespace {

constexpr int kBitsPerAxis = 30;

// Halving the unit box along x and y in turn, the halves that hold the point: one bit each, the first one highest.
uint64_t pathTo(Vec2 p) {
  constexpr double kLastCell = (1 << kBitsPerAxis) - 1;
  const auto cellOf = [](double t) { return static_cast<uint64_t>(kLastCell * std::clamp(t, 0.0, 1.0)); };
  const uint64_t x = cellOf(p.x), y = cellOf(p.y);
  uint64_t path = 0;
  for (int bit = kBitsPerAxis - 1; bit >= 0; --bit) path = path << 2 | (x >> bit & 1) << 1 | (y >> bit & 1);
  return path;
}

struct Place {
  int round;
  uint64_t path;
  int ip;

  bool operator<(const Place& other) const {
    return std::tie(round, path, ip) < std::tie(other.round, other.path, other.ip);
  }
};

}  // namespace

bool scatter(const ZEL5_Mesh& mesh, std::span<int> points) {
  const auto table = makeRawScratch<Place>(points.size());
  if (!table) return false;
  const std::span places(table.get(), points.size());
  std::ranges::transform(points, places.begin(), [&](int ip) { return Place{0, pathTo(position(mesh, ip)), ip}; });
  std::sort(places.begin(), places.end());

  // A point is the first of its cell from the halving that parts it from the point before.
  for (size_t n = 1; n < places.size(); ++n) places[n].round = std::countl_zero(places[n].path ^ places[n - 1].path);
  std::sort(places.begin(), places.end());
  std::ranges::transform(places, points.begin(), &Place::ip);
  return true;
}

}  // namespace zel
