#include "2d/generate/point_insertion.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "2d/generate/box.h"
#include "2d/generate/delaunay.h"
#include "2d/generate/scattered_order.h"
#include "2d/operators/insertion.h"
#include "2d/topology/anchors.h"
#include "2d/topology/location.h"
#include "common/algebra/vec2.h"
#include "common/core/blocks.h"
#include "common/core/entities.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

constexpr const char* kInsertion = "ZEL2D_insertpointdelone";

constexpr int kMaxPasses = 10;
constexpr int kWaiting = -10;  // the stamp of a point that the kernel has yet to insert

enum class Outcome { done, overflow, failure };
// The order of the points' numbers holds until a cavity overflows; in the scattered one such a point merely waits.
enum class Order { numbered, scattered };

struct Tally {
  int inserted = 0, cavityFailures = 0, kernelFailures = 0;

  int left() const { return cavityFailures + kernelFailures; }
};

// Where a walk to a point starts: beside the vertex last inserted in the same cell of a grid over the unit box or, in a
// cell that has none, beside the last one of all.
class WalkStarts {
 public:
  explicit WalkStarts(const ZEL5_Mesh& mesh)
      : mesh_(mesh), cellsPerSide_(std::sqrt(mesh.np)), lastInCell_(makeScratch<int>(cellsPerSide_ * cellsPerSide_)) {}

  bool isAllocated() const { return lastInCell_ != nullptr; }
  void noteInserted(int ip) { lastInCell_[cellOf(ip)] = last_ = ip; }

  int startFor(int ip) const {
    const int near = lastInCell_[cellOf(ip)];
    return last_ == 0 ? 1 : anchorOf(mesh_, near != 0 ? near : last_);
  }

 private:
  size_t cellOf(int ip) const {
    const auto along = [&](double t) { return static_cast<size_t>(std::clamp(t, 0.0, 1.0) * (cellsPerSide_ - 1)); };
    const Vec2 p = position(mesh_, ip);
    return along(p.y) * cellsPerSide_ + along(p.x);
  }

  const ZEL5_Mesh& mesh_;
  size_t cellsPerSide_;
  Scratch<int> lastInCell_;
  int last_ = 0;
};

// For a point on a side, the start of the walk decides which triangle is found, and so shapes the mesh. Walks
// from triangle 1 cost the square of the number of points, so a long boundary takes the short way.
int locate(ZEL5_Mesh& mesh, int ip, Order order, int nearby) {
  constexpr int kLongBoundary = 10000;
  const bool startsAtFirst = order == Order::numbered && mesh.np <= kLongBoundary;
  return startsAtFirst ? ZEL2D_findTria_exhaust(&mesh, ip) : locateFrom(mesh, ip, nearby);
}

bool isWaiting(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].stamp == kWaiting; }

void countCavityFailure(const ZEL5_Mesh& mesh, int ip, Tally& tally) {
  if (++tally.cavityFailures == 1 && isVerbose(mesh, 6)) {
    reportWarning(kInsertion, "unable to insert at least 1 vertex. (%d)\n", ip);
  }
}

void countKernelFailure(const ZEL5_Mesh& mesh, int ip, Tally& tally) {
  if (++tally.kernelFailures == 1 && isVerbose(mesh, 6) && loudness(mesh) > 4) {
    reportWarning(kInsertion, "unable to insert at least 1 point with Delaunay (%d)\n", ip);
  }
}

void printTally(const ZEL5_Mesh& mesh, const Tally& tally) {
  if (loudness(mesh) > 4) printOut("     %8d vertex inserted %8d not inserted\n", tally.inserted, tally.left());
  if (isVerbose(mesh, 6)) {
    printOut("     unable to insert %8d vertex : cavity %8d -- delaunay %8d \n", tally.left(), tally.cavityFailures,
             tally.kernelFailures);
  }
}

Outcome runPass(ZEL5_Mesh& mesh, const ZEL5_Sol* met, std::span<const int> points, Order order, Tally& tally) {
  WalkStarts starts(mesh);
  if (!starts.isAllocated()) return Outcome::failure;
  CavityList list;
  for (const int ip : points) {
    if (!isWaiting(mesh, ip)) continue;
    list[0] = locate(mesh, ip, order, starts.startFor(ip));
    if (list[0] == 0) return Outcome::failure;

    const int count = ZEL2D_cavity(&mesh, met, ip, list.data());
    if (count < 0 && order == Order::numbered) return Outcome::overflow;
    if (count < 1) {
      countCavityFailure(mesh, ip, tally);
      continue;
    }
    const int result = ZEL2D_delone(&mesh, met, ip, list.data(), count);
    if (result < 0) return Outcome::failure;
    if (result == 0) {
      countKernelFailure(mesh, ip, tally);
      continue;
    }
    mesh.points[ip].stamp = 0;
    starts.noteInserted(ip);
    ++tally.inserted;
  }
  return Outcome::done;
}

// The last resort, for the points that the kernel could not insert.
bool insertBySplitting(ZEL5_Mesh& mesh, std::span<const int> points, Order order, int count) {
  if (isVerbose(mesh, 6)) {
    reportWarning(kInsertion, "unable to insert %8d point with Delaunay \n", count);
    printOut("     try to insert with splitbar\n");
  }
  int left = 0, k = 1;
  for (const int ip : points) {
    if (!isWaiting(mesh, ip)) continue;
    k = locate(mesh, ip, order, k);
    if (k == 0) return false;
    if (isWellInside(mesh, k, ip)) {
      if (!ZEL2D_splitbar(&mesh, k, ip)) return false;
    } else if (++left == 1 && isVerbose(mesh, 6)) {
      reportWarning(kInsertion, "unable to insert at least 1 point with splitbar (%d)\n", ip);
    }
  }
  if (left > 0) printErr("  ## Warning: %s: %d point(s) not inserted. Check your output mesh\n", kInsertion, left);
  return left == 0;
}

// A point that fails in one pass may succeed in the next, once others have changed the triangles round it.
Outcome insertInOrder(ZEL5_Mesh& mesh, const ZEL5_Sol* met, std::span<const int> points, Order order) {
  for (const int ip : points) mesh.points[ip].stamp = kWaiting;
  Tally tally;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    tally = {};
    if (const Outcome outcome = runPass(mesh, met, points, order, tally); outcome != Outcome::done) return outcome;
    printTally(mesh, tally);
    if (tally.inserted == 0) break;
  }
  return tally.left() == 0 || insertBySplitting(mesh, points, order, tally.left()) ? Outcome::done : Outcome::failure;
}

}  // namespace

int ZEL2D_insertpointdelone(ZEL5_Mesh* mesh, const ZEL5_Sol* met) {
  const auto table = makeRawScratch<int>(mesh->np);
  if (!table) return 0;
  size_t count = 0;
  for (const int ip : usedPoints(*mesh)) {
    if (ip <= lastInputPoint(*mesh)) table[count++] = ip;
  }
  const std::span points(table.get(), count);

  const Outcome outcome = insertInOrder(*mesh, met, points, Order::numbered);
  if (outcome != Outcome::overflow) return outcome == Outcome::done;

  // Along a finely sampled, smooth curve each point undoes most of what the points before it have built.
  if (!scatter(*mesh, points)) return 0;
  emptyBox(*mesh);
  return insertInOrder(*mesh, met, points, Order::scattered) == Outcome::done;
}
