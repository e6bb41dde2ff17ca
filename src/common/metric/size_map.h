// What the size maps of all modules share.
#pragma once

#include "common/algebra/vec3.h"
#include "common/core/entities.h"

extern "C" {

// What has been decided for a point, kept in its stamp while a size map is built.
enum ZEL5_SizeMapState { ZEL5_SIZEMAP_UNSET, ZEL5_SIZEMAP_HMAX, ZEL5_SIZEMAP_BDY, ZEL5_SIZEMAP_REQ };

// Announces the map, and refuses a negative hmax in the name of the routine.
int ZEL5_checkDefsizParams(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const char* routine);

// An end of required edges gets their mean length: its values are cleared, the lengths are summed into the first one
// and counted in the point's count, and the sum is turned into a size or a metric.
int ZEL5_resetRequiredSizes(const ZEL5_Mesh* mesh, ZEL5_Sol* met, int given);
int ZEL5_sumLengthAtEnds(ZEL5_Mesh* mesh, ZEL5_Sol* met, int a, int b);
int ZEL5_setRequiredSizes_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);
int ZEL5_setRequiredSizes_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

}  // extern "C"

namespace zel {

// For the tag of a side.
constexpr bool imposesItsLength(int tag) { return tag & (KT_REQUIRED | KT_NOSURF | KT_PARBDY); }

// In the plane or in space, as the mesh's dimension says.
inline double distanceBetween(const ZEL5_Mesh& mesh, int a, int b) {
  return mesh.dim == 2 ? norm(position(mesh, b) - position(mesh, a)) : norm(position3d(mesh, b) - position3d(mesh, a));
}

}  // namespace zel
