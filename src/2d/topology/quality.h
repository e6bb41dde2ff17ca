// The shape of triangles and the length of edges, in a size map or a metric.
//
// A quality is twice the area over the sum of the squared sides, and 0 for a flat or clockwise triangle.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/algebra/sym2.h"
#include "common/algebra/vec2.h"
#include "zel2d/common/hooks.h"

namespace zel {

// 2 * sqrt(3): times this, the quality of an equilateral triangle is 1.
constexpr double kQualityScale = 3.464101615137755;

inline double isoQuality(Vec2 a, Vec2 b, Vec2 c) {
  const double area = orientation(a, b, c);
  if (area <= 0.0) return 0.0;
  const double sides = squaredNorm(b - a) + squaredNorm(c - a) + squaredNorm(c - b);
  return sides > 0.0 ? area / sides : 0.0;
}

// 0 where the metric is not positive.
inline double lengthIn(Sym2 metric, Vec2 u) {
  const double squared = quadraticForm(metric, u);
  return squared > 0.0 ? std::sqrt(squared) : 0.0;
}

// In the mean of the metrics at the vertices.
inline double anisoQuality(Vec2 a, Vec2 b, Vec2 c, Sym2 ma, Sym2 mb, Sym2 mc) {
  const double area = orientation(a, b, c);
  if (area <= 0.0) return 0.0;
  const Sym2 mean = (ma + mb + mc) / 3.0;
  const double ab = lengthIn(mean, b - a), ac = lengthIn(mean, c - a), bc = lengthIn(mean, c - b);
  const double sides = ab * ab + ac * ac + bc * bc;
  return sides > 0.0 ? std::sqrt(determinant(mean)) * area / sides : 0.0;
}

// The square of anisoQuality, but for a few units in the last place: the sides are not rounded through their roots,
// and no root is taken. 0 when the triangle is flat or clockwise; negative when the metric is out of the range where
// that bound holds, as when it is not positive.
inline double squaredAnisoQuality(Vec2 a, Vec2 b, Vec2 c, Sym2 ma, Sym2 mb, Sym2 mc) {
  constexpr double kSmall = 1e-100, kLarge = 1e100;
  const double area = orientation(a, b, c);
  if (area <= 0.0) return 0.0;
  const Sym2 mean = (ma + mb + mc) / 3.0;
  const auto squared = [&](Vec2 u) { return std::max(quadraticForm(mean, u), 0.0); };
  const double sides = squared(b - a) + squared(c - a) + squared(c - b), det = determinant(mean);
  const auto inRange = [](double x) { return x > kSmall && x < kLarge; };
  if (!inRange(area) || !inRange(sides) || !inRange(det)) return -1.0;
  return det * area * area / (sides * sides);
}

// The integral of 1 / h along the edge, for a size h that varies linearly.
inline double isoLength(Vec2 a, Vec2 b, double ha, double hb) {
  constexpr double kSameSize = 1e-6;
  const double length = norm(b - a), growth = hb / ha - 1.0;
  return std::fabs(growth) < kSameSize ? length / ha : length * std::log1p(growth) / (hb - ha);
}

[[gnu::cold]] void reportNegativeLength(double squaredAtA, double squaredAtB);

// The mean of the lengths in the two metrics; 0, after a report, when one of them is not positive along the edge.
inline double anisoLength(Vec2 a, Vec2 b, Sym2 ma, Sym2 mb) {
  const double atA = quadraticForm(ma, b - a), atB = quadraticForm(mb, b - a);
  if (atA < 0.0 || atB < 0.0) {
    reportNegativeLength(atA, atB);
    return 0.0;
  }
  return 0.5 * (std::sqrt(atA) + std::sqrt(atB));
}

// Whether a squared measure lies above a squared bound by more than the rounding of the roots that the measure itself
// would take: true or false where that settles it, none where the two are too close to tell.
inline std::optional<bool> isClearlyAbove(double squared, double squaredBound) {
  constexpr double kMargin = 1e-12;
  if (squared > squaredBound * (1.0 + kMargin)) return true;
  if (squared < squaredBound * (1.0 - kMargin)) return false;
  return std::nullopt;
}

// Whether anisoLength(a, b, ma, mb) > bound, where the squared lengths at the ends settle it beyond the rounding of
// their roots; none where they do not, or where one is negative and the length reports it.
inline std::optional<bool> isClearlyLonger(Vec2 a, Vec2 b, Sym2 ma, Sym2 mb, double bound) {
  if (!(bound > 0.0)) return std::nullopt;
  const double atA = quadraticForm(ma, b - a), atB = quadraticForm(mb, b - a);
  const auto aboveAtA = isClearlyAbove(atA, bound * bound), aboveAtB = isClearlyAbove(atB, bound * bound);
  if (aboveAtA == true && aboveAtB == true) return true;
  if (atA >= 0.0 && atB >= 0.0 && aboveAtA == false && aboveAtB == false) return false;
  return std::nullopt;
}

// The same measures, for points of a mesh. A metric has three values a point, whatever its record's size says yet.

inline Sym2 metricAt(const ZEL5_Sol& met, int ip) { return toSym2(met.values + size_t{3} * ip); }

inline double isoQuality(const ZEL5_Mesh& mesh, int a, int b, int c) {
  return isoQuality(position(mesh, a), position(mesh, b), position(mesh, c));
}

inline double anisoQuality(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int a, int b, int c) {
  return anisoQuality(position(mesh, a), position(mesh, b), position(mesh, c), metricAt(met, a), metricAt(met, b),
                      metricAt(met, c));
}

inline double squaredAnisoQuality(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, int a, int b, int c) {
  return squaredAnisoQuality(position(mesh, a), position(mesh, b), position(mesh, c), metricAt(met, a),
                             metricAt(met, b), metricAt(met, c));
}

}  // namespace zel

extern "C" {

inline double ZEL2D_qualityFromCoords(const double* a, const double* b, const double* c) {
  return zel::isoQuality(zel::toVec2(a), zel::toVec2(b), zel::toVec2(c));
}

inline double ZEL2D_quality_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol* /*met*/, const ZEL5_MeshTriangle* tria) {
  return zel::isoQuality(*mesh, tria->v[0], tria->v[1], tria->v[2]);
}

inline double ZEL2D_quality_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const ZEL5_MeshTriangle* tria) {
  return zel::anisoQuality(*mesh, *met, tria->v[0], tria->v[1], tria->v[2]);
}

// Twice the signed area.
inline double ZEL2D_triaOrientation(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria) {
  return zel::orientation(*mesh, tria->v[0], tria->v[1], tria->v[2]);
}

inline double ZEL2D_lencurv_iso(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip1, int ip2) {
  return zel::isoLength(zel::position(*mesh, ip1), zel::position(*mesh, ip2), met->values[ip1], met->values[ip2]);
}

inline double ZEL2D_lencurv_ani(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip1, int ip2) {
  return zel::anisoLength(zel::position(*mesh, ip1), zel::position(*mesh, ip2), zel::metricAt(*met, ip1),
                          zel::metricAt(*met, ip2));
}

}  // extern "C"

namespace zel {

// Whether the edge is longer than bound by ZEL2D_lencurv_ani, judged from the squared lengths where they settle it, as
// they do for most edges: that saves the roots.
inline bool isLongerInMetric(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, int a, int b, double bound) {
  const auto verdict =
      isClearlyLonger(position(mesh, a), position(mesh, b), metricAt(*met, a), metricAt(*met, b), bound);
  return verdict ? *verdict : ZEL2D_lencurv_ani(&mesh, met, a, b) > bound;
}

// The same by the length that the hook gives, unless a caller has put another in place of the anisotropic one.
inline bool isLongerThan(const ZEL5_Mesh& mesh, const ZEL5_Sol* met, int a, int b, double bound) {
  if (ZEL5_edgeLengthFn == ZEL2D_lencurv_ani) return isLongerInMetric(mesh, met, a, b, bound);
  return ZEL5_edgeLengthFn(&mesh, met, a, b) > bound;
}

}  // namespace zel

extern "C" {

// Stores the quality of every triangle and, at a positive verbosity, prints a report. 0 when one is flat or inverted.
int ZEL2D_outqua(ZEL5_Mesh* mesh, const ZEL5_Sol* met);

// Prints a report on the lengths of the inner edges. Needs adja, and values in met.
int ZEL2D_edgeLengthStats(const ZEL5_Mesh* mesh, const ZEL5_Sol* met);

}  // extern "C"
