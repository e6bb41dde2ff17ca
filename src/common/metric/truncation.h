// Bringing a size map between the bounds, after deriving from it those that the caller did not give. The caller first
// raises the mesh's stamp and stamps the points whose value means something; the others get the maximal size.
#pragma once

#include "zel2d/types.h"

extern "C" {

// These fail only for a negative bound, and change nothing then.
int ZEL5_solTruncature_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);
int ZEL5_2dSolTruncature_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

}  // extern "C"

namespace zel {

inline bool isStamped(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].stamp >= mesh.stamp; }

}  // namespace zel
