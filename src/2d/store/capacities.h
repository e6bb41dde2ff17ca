// How large the tables of a mesh are made, and their allocation.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Sets the budget and the capacities for the mesh's counts. It must not hold tables yet.
int ZEL2D_computeMeshLimits(ZEL5_Mesh* mesh);
// Sets the budget, from the physical memory in memoryLimit, and cuts the capacities to it.
int ZEL2D_memOption_memSet(ZEL5_Mesh* mesh);

// Allocates zeroed tables for the counts and capacities, and chains the free slots.
int ZEL2D_allocMeshTables(ZEL5_Mesh* mesh);
int ZEL2D_limitsAndAlloc(ZEL5_Mesh* mesh);
// Allocates the triangle and edge tables that a boundary lacks.
int ZEL2D_allocGenerationTables(ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

// The entries that the adjacency indices must leave room for, for each element.
inline int sidesPerElement(const ZEL5_Mesh& mesh) { return mesh.nq > 0 ? 4 : 3; }

// Releases the entity tables and the adjacencies. The counts stay, for the tables that take their place.
void releaseEntityTables(ZEL5_Mesh& mesh);
// The same, and sets the counts to 0.
void clearMesh(ZEL5_Mesh& mesh);

// Where ZEL2D_Get_quadrilateral stands. It is one for all meshes.
inline int quadCursor = 0;

// Makes the iterating getters start again at entity 1.
void restartCursors(ZEL5_Mesh& mesh);

}  // namespace zel
