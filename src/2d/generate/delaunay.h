// The Delaunay kernel. The triangles whose circumcircle holds a new point form its cavity, which a fan round the point
// replaces. The members of a cavity bear the mesh's stamp, so nothing may raise it between these calls.
#pragma once

#include <array>

#include "zel2d/common/edge_hash.h"
#include "zel2d/types.h"

namespace zel {

constexpr int kMaxCavity = 1021;

// One triangle can add three neighbours before the limit is tested.
using CavityList = std::array<int, kMaxCavity + 3>;

}  // namespace zel

extern "C" {

// The centre c and the squared radius of the circle through the three points of ct; 0 when they are collinear.
int ZEL2D_circumcenter(const ZEL5_Mesh* mesh, const double* ct, double* c, double* rad);

// Grows the cavity of point ip from list[0], which holds the point, within that triangle's reference. Returns the
// number of its triangles, which may be 0, or -1 when there are more than kMaxCavity.
int ZEL2D_cavity(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, int* list);

// Drops triangles until the point sees every side of the cavity, or fewer than lon are left. Returns how many stay.
int ZEL2D_cavity_shrink(ZEL5_Mesh* mesh, int ip, int* list, int ilist, int lon);

// Replaces the cavity by the fan, anchors its vertices and returns 1. The triangulation stays as it is when
// a vertex lies inside the cavity (0) or memory runs out (-1).
int ZEL2D_delone(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int ip, const int* list, int ilist);

// Links side i of triangle k to the side with the same ends in the table, or else stores it there.
int ZEL2D_hashEdgeDelone(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int k, int i);

}  // extern "C"
