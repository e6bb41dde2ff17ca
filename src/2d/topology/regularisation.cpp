// Smoothing along the curves: a Laplacian step that shrinks, then one that inflates by almost as much.
#include <algorithm>
#include <span>

#include "2d/topology/anchors.h"
#include "2d/topology/balls.h"
#include "2d/topology/normals.h"
#include "common/algebra/vec2.h"
#include "common/core/blocks.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"

using namespace zel;

namespace {

constexpr double kShrink = 0.4;
constexpr double kInflate = 0.399;
constexpr int kMaxIterations = 10;
constexpr double kSettledResidual = 1e-6;
constexpr int kBisections = 5;

// With the mean held at 1, a value of 0 is shrunk to 0.4 and then inflated to 0.4 - 0.399 * 0.6 =
// 0.1606.
Vec2 shrunk(Vec2 value, Vec2 mean) { return value + kShrink * (mean - value); }
Vec2 inflated(Vec2 value, Vec2 mean) { return value - kInflate * (mean - value); }

bool isRegular(const ZEL5_MeshPoint& point) { return isUsed(point) && isOnCurve(point) && !isPinned(point); }

// A regular curve point, its two neighbours on the curve, and its triangles.
struct CurvePoint {
  int ip, before, after;
  std::span<const int> ball;
};

// The residual is reset for each iteration, while updates adds up over all of them. The array
// behind between belongs to smoothUntilSettled.
struct Smoothing {
  ZEL5_Mesh& mesh;
  Vec2* between;  // the value of each point between the two steps
  double residual = 0.0;
  int updates = 0;

  void update(double* stored, Vec2 value) {
    // Reads the old value, so it must come before the store.
    residual += squaredNorm(value - toVec2(stored));
    store(value, stored);
    ++updates;
  }
};

// A point whose ball is too large to be listed is left as it is. False when a ball is bad.
template <class Visit>
bool forEachRegularPoint(const ZEL5_Mesh& mesh, Visit visit) {
  // One list serves all points, so the span in a CurvePoint is valid only during the visit.
  BallList ball;
  for (const int ip : usedPoints(mesh)) {
    if (!isRegular(mesh.points[ip])) continue;
    const int k = anchorOf(mesh, ip);
    if (k == 0) return false;
    int before, after;
    const int size = ZEL2D_bouleendp(&mesh, k, localIndexOf(mesh.trias[k], ip), &before, &after, ball.data());
    if (size == 0) return false;
    // A negative size is a ball too large to list, and without a second neighbour there is no mean
    // to take; both points are skipped without failing.
    if (size > 0 && after != 0) visit(CurvePoint{ip, before, after, std::span(ball).first(size)});
  }
  return true;
}

// The normal of the side from ip to other that agrees with the normal of ip.
Vec2 sideNormal(const ZEL5_Mesh& mesh, int ip, int other) {
  const Vec2 normal = turnedLeft(normalised(position(mesh, other) - position(mesh, ip), kTiny));
  // Without the flip, two sides with opposite normals could cancel in the mean.
  return dot(normal, normalAt(mesh.points[ip])) < 0.0 ? -normal : normal;
}

template <class NormalOf>
Vec2 meanNormal(const ZEL5_Mesh& mesh, const CurvePoint& at, NormalOf normalOf) {
  // A neighbour that is not regular, such as a pinned one, is not smoothed; the normal of the side
  // towards it stands in for its own.
  const auto share = [&](int other) {
    return isRegular(mesh.points[other]) ? normalOf(other) : sideNormal(mesh, at.ip, other);
  };
  return normalised(share(at.before) + share(at.after), kVanishing);
}

bool smoothNormalsOnce(Smoothing& smoothing) {
  ZEL5_Mesh& mesh = smoothing.mesh;
  const auto present = [&](int ip) { return normalAt(mesh.points[ip]); };
  const auto between = [&](int ip) { return smoothing.between[ip]; };
  const auto shrink = [&](const CurvePoint& at) {
    smoothing.between[at.ip] = shrunk(present(at.ip), meanNormal(mesh, at, present));
  };
  const auto inflate = [&](const CurvePoint& at) {
    smoothing.update(mesh.points[at.ip].n, inflated(between(at.ip), meanNormal(mesh, at, between)));
  };

  // Filled for all used points, because a regular point that the shrinking skips is still read as
  // a neighbour when inflating. Each step reads its neighbours from one set of normals and writes
  // the other, so the order of the points does not matter.
  for (const int ip : usedPoints(mesh)) smoothing.between[ip] = present(ip);
  if (!forEachRegularPoint(mesh, shrink) || !forEachRegularPoint(mesh, inflate)) return false;
  for (const int ip : usedPoints(mesh)) {
    if (isRegular(mesh.points[ip])) setNormal(mesh.points[ip], present(ip));
  }
  return true;
}

bool staysPositive(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria, int ip, Vec2 to) {
  const auto at = [&](int i) { return tria.v[i] == ip ? to : position(mesh, tria.v[i]); };
  return orientation(at(0), at(1), at(2)) > 0.0;
}

// Shortens the move to c as far as the triangles of the ball demand; false when nothing is left of it.
bool fitMoveInBall(const ZEL5_Mesh& mesh, const CurvePoint& at, double* c) {
  // Each triangle sees the move as shortened by those before it. This keeps the earlier ones
  // positive, because the area changes linearly along the move and is positive at both ends of
  // what remains, provided that it was so at the start.
  return std::ranges::all_of(at.ball, [&](int k) {
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    return !isUsed(tria) || staysPositive(mesh, tria, at.ip, toVec2(c)) || ZEL2D_bisectRegver(&mesh, &tria, at.ip, c);
  });
}

bool smoothPositionsOnce(Smoothing& smoothing) {
  ZEL5_Mesh& mesh = smoothing.mesh;
  Vec2* between = smoothing.between;
  const auto shrink = [&](const CurvePoint& at) {
    between[at.ip] = shrunk(position(mesh, at.ip), midpoint(position(mesh, at.before), position(mesh, at.after)));
  };
  const auto inflate = [&](const CurvePoint& at) {
    double c[2];
    store(inflated(between[at.ip], midpoint(between[at.before], between[at.after])), c);
    // The ball is tested against the current positions, including points already moved in this
    // pass, so the moves of neighbours cannot add up to an inverted triangle.
    if (fitMoveInBall(mesh, at, c)) smoothing.update(mesh.points[at.ip].c, toVec2(c));
  };

  // Pinned points are never shrunk but are read as neighbours, so they need their positions here
  // too.
  for (int ip = 1; ip <= mesh.np; ++ip) between[ip] = position(mesh, ip);
  return forEachRegularPoint(mesh, shrink) && forEachRegularPoint(mesh, inflate);
}

bool smoothUntilSettled(ZEL5_Mesh& mesh, bool (*smoothOnce)(Smoothing&), const char* what, const char* routine) {
  const auto between = makeScratch<Vec2>(mesh.np + size_t{1});
  if (!between) return false;
  // forEachRegularPoint starts each ball from the anchor of its point, and fails where there is
  // none.
  anchorAllVertices(mesh);

  Smoothing smoothing{mesh, between.get()};
  double firstResidual = 0.0;
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    smoothing.residual = 0.0;
    if (!smoothOnce(smoothing)) {
      reportError(routine, "Abort.\n");
      return false;
    }
    if (iteration == 0) firstResidual = smoothing.residual;
    // Relative to the first iteration, which thus scores 1 and cannot end the loop unless it
    // hardly moved anything. Being a sum of squares, the residual meets the limit of 1e-6 when the
    // changes are about a thousandth of the first ones.
    if (firstResidual > kTiny) smoothing.residual /= firstResidual;
    if (mesh.params.verbosity < -1 || mesh.params.debug) {
      printOut("     iter %5d  res %.3E", iteration, smoothing.residual);
      flushOut();
    }
    if (smoothing.residual <= kSettledResidual) break;
  }
  if (loudness(mesh) > 4) printOut("     %d %s regularized: %.3e\n", smoothing.updates, what, smoothing.residual);
  return true;
}

}  // namespace

int ZEL2D_regnor(ZEL5_Mesh* mesh) { return smoothUntilSettled(*mesh, smoothNormalsOnce, "normals", __func__); }

int ZEL2D_regver(ZEL5_Mesh* mesh) { return smoothUntilSettled(*mesh, smoothPositionsOnce, "coordinates", __func__); }

int ZEL2D_bisectRegver(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, int ip, double* c) {
  const Vec2 from = position(*mesh, ip), move = toVec2(c) - from;
  // low is the largest fraction known to fit and high the smallest known not to; the caller has
  // already seen the full move fail. If fractions up to 0.3 fit, the trials 0.5, 0.25, 0.375,
  // 0.3125 and 0.28125 leave low at 0.28125.
  double low = 0.0, high = 1.0;
  for (int trial = 0; trial < kBisections; ++trial) {
    const double fraction = 0.5 * (low + high);
    (staysPositive(*mesh, *tria, ip, from + fraction * move) ? low : high) = fraction;
  }
  // When no trial fits, c keeps the full move, so the caller must not use it after a 0.
  if (low > 0.0) store(from + low * move, c);
  return low > 0.0;
}
