/*
 * Carries a metric over from one normal to another by laying its two tangent eigenvectors, with
 * their eigenvalues, into the new plane and keeping the normal entry.
 */
#include "common/surface/tangent_frame.h"

#include "common/algebra/eigen2d.h"
#include "zel2d/common/surface.h"

using namespace zel;

int ZEL5_tangentMetricTo3d(const ZEL5_Mesh*, const double from[3], const double m[6], const double*, const double to[3],
                           double out[6]) {
  const auto frame = TangentFrame::normalTo(toVec3(from));
  const SplitMetric metric = frame.split(toSym3(m));
  const Eigen2 eigen = eigenOf(metric.tangent);

  const Vec3 normal = toVec3(to);
  const Vec3 first = orthogonalPart(frame.inSpace(eigen.vectors[0]), normal);
  // When the first axis is parallel to the new normal, nothing is left to normalize.
  if (squaredNorm(first) < kTiny) return 0;
  const Vec3 second = cross(normal, unit(first));
  if (squaredNorm(second) < kTiny) return 0;

  store(alongAxes({eigen.values[0], eigen.values[1], metric.normal}, byRows(unit(first), unit(second), normal)), out);
  return 1;
}
