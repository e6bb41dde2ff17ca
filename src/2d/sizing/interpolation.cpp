/*
 * Gives a point on a side its size or tensor from the values at the side's two ends, with s = 0
 * standing for the first.
 */
#include "2d/sizing/interpolation.h"

#include "common/algebra/eigen2d.h"
#include "common/core/messages.h"
#include "common/core/sides.h"

using namespace zel;

int ZEL2D_intmet_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i, int ip, double s) {
  const auto [a, b] = endsOf(mesh->trias[k], i);
  met->values[ip] = (1.0 - s) * met->values[a] + s * met->values[b];
  return 1;
}

int ZEL2D_intmet_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i, int ip, double s) {
  const auto [a, b] = endsOf(mesh->trias[k], i);
  // If this interpolation fails, the tensors are blended linearly instead, so the point still gets
  // a metric; the message appears only once.
  if (ZEL5_interpmet22(mesh, valuesAt(*met, a), valuesAt(*met, b), s, valuesAt(*met, ip))) return 1;

  if (static Once once; once.first()) printErr("  ## Error: %s: at least 1 naive interpolation.\n", __func__);
  setTensor(*met, ip, (1.0 - s) * tensorAt(*met, a) + s * tensorAt(*met, b));
  return 1;
}
