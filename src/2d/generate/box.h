// The box in which a triangulation is built: four points, the last of the table, well outside all the others.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Stamps the triangles: negative for those with a corner of the box, which also get the reference 3.
int ZEL2D_markBBtriangles(ZEL5_Mesh* mesh, const ZEL5_Sol* met);
// Does so for triangle k and the corners ip1 to ip4, and returns the stamp given: -stamp or stamp.
int ZEL2D_stampBBtriangle(ZEL5_Mesh* mesh, int k, int ip1, int ip2, int ip3, int ip4, int stamp);
// Removes the triangles that have a negative stamp, and the corners.
int ZEL2D_removeBBtriangles(ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

constexpr int kBoxCorners = 4;

inline int lastInputPoint(const ZEL5_Mesh& mesh) { return mesh.np - kBoxCorners; }

// Adds the corners and the two triangles to a scaled mesh. A failure is reported and adds nothing.
[[nodiscard]] bool addBox(ZEL5_Mesh& mesh, ZEL5_Sol* met);

// Drops all triangles for the two of the empty box.
void emptyBox(ZEL5_Mesh& mesh);

bool touchesBox(const ZEL5_Mesh& mesh, const ZEL5_MeshTriangle& tria);
void releaseBoxCorners(ZEL5_Mesh& mesh);

}  // namespace zel
