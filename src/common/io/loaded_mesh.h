// What the mesh readers do with the entities that they have read, and say about them.
#pragma once

#include "zel2d/types.h"

// Warns of nref negative references, puts the vertices of the elements in use, gives every triangle or tetrahedron a
// positive orientation, and prints the counts. Always 1.
extern "C" int ZEL5_checkLoadedMshMesh(ZEL5_Mesh* mesh, int nref);

namespace zel {

void markAllPointsUsed(ZEL5_Mesh& mesh);

// Puts the vertices of all triangles in use, and turns the clockwise ones round. Returns the number turned.
int adoptPlanarTrias(ZEL5_Mesh& mesh);

// Each prints a framed note on standard output, unless the count is 0. The separator joins its two sentences.
void reportReoriented(int count);
void reportNegativeReferences(int count, const char* separator);

}  // namespace zel
