// Which triangle holds a point. The tolerances are those of a mesh in the unit box.
#pragma once

#include "zel2d/types.h"

extern "C" {

// The barycentric coordinates of c for the vertices 0 and 1, and in det the inverse of the doubled area. 0, with the
// doubled area itself in det, when the triangle is flat or inverted.
int ZEL2D_coorbary(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const double* c, double* det, double* l0,
                   double* l1);

// k when that triangle is in use and holds c; else 0.
int ZEL2D_isInTria(const ZEL5_Mesh* mesh, int k, const double* c);

// A triangle that holds point ip or has it as a vertex, by a walk through the adjacency from the first triangle; 0 when
// the walk fails, as it may in a domain that is not convex. It raises the mesh's stamp.
int ZEL2D_findTria(ZEL5_Mesh* mesh, int ip);

// The same, with a search of all triangles when the walk fails.
int ZEL2D_findTria_exhaust(ZEL5_Mesh* mesh, int ip);

}  // extern "C"

namespace zel {

// ZEL2D_findTria_exhaust with the walk starting at a triangle near the point.
int locateFrom(ZEL5_Mesh& mesh, int ip, int start);

}  // namespace zel
