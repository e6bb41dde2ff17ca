// Taking and releasing the slots of the entity tables. Free slots are chained through a field of their record.
#pragma once

#include "zel2d/types.h"

extern "C" {

// These give 0 when the free list is empty; see growth.h for the forms that then enlarge the table.
int ZEL2D_takeFreePoint(ZEL5_Mesh* mesh, const double* c, int tag);
int ZEL2D_takeFreeTria(ZEL5_Mesh* mesh);

// Returns the new point count.
int ZEL2D_releasePoint(ZEL5_Mesh* mesh, int ip);
// Clears the triangle's own adjacency; its neighbours' entries are the caller's business.
int ZEL2D_releaseTria(ZEL5_Mesh* mesh, int k);
void ZEL2D_releaseEdge(ZEL5_Mesh* mesh, int ia);

// The number that an entity has once the mesh is packed, 0 when it is not in use. Linear: meant for messages.
int ZEL2D_packedPointIndex(const ZEL5_Mesh* mesh, int ip);
int ZEL2D_packedTriaIndex(const ZEL5_Mesh* mesh, int k);

}  // extern "C"

namespace zel {

// Chain the slots from first to the last but one of the table, and return the head: 0 when first lies outside.
[[nodiscard]] int chainFreePoints(ZEL5_Mesh& mesh, int first);
[[nodiscard]] int chainFreeTrias(ZEL5_Mesh& mesh, int first);

// Releases a triangle and makes its neighbours' sides a boundary.
void removeTria(ZEL5_Mesh& mesh, int k);

inline int32_t& nextFree(ZEL5_MeshPoint& point) { return point.aux; }
inline int32_t& nextFree(ZEL5_MeshTriangle& tria) { return tria.v[2]; }

}  // namespace zel
