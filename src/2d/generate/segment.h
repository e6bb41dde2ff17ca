// The triangles that the segment between two vertices crosses. Signs of orientations decide: barycentric coordinates
// misjudge thin triangles.
#pragma once

#include <array>

#include "zel2d/types.h"

namespace zel {

constexpr int kMaxCrossed = 1024;
using CrossedList = std::array<int, kMaxCrossed>;

// Results of ZEL2D_locateEdge and of ZEL2D_triaCutBySeg for a segment that is a side already.
constexpr int kFoundAsSide = 4;
constexpr int kHasAsSide = -3;

// The marks of ZEL2D_locateEdge; they hold until the mesh's stamp is raised again.
inline bool isCrossed(const ZEL5_Mesh& mesh, int k) { return k != 0 && mesh.trias[k].stamp == mesh.stamp + 1; }
inline void setCrossed(ZEL5_Mesh& mesh, int k, bool crossed) { mesh.trias[k].stamp = mesh.stamp + (crossed ? 1 : 0); }

// Whether three points lie on one line, up to the rounding of coordinates in the unit box.
bool areCollinear(const ZEL5_Mesh& mesh, int a, int b, int c);

// Whether a side joins a to b, by a turn round a from triangle k. The ball may have any size.
bool areJoined(const ZEL5_Mesh& mesh, int k, int a, int b);

}  // namespace zel

extern "C" {

// For a triangle that the line through pa and pb meets: 1 + a side whose line the segment crosses, or 0 when the
// segment stays outside.
int ZEL2D_segCutEdge(const ZEL5_Mesh* mesh, const ZEL5_MeshTriangle* tria, const ZEL5_MeshPoint* pa,
                     const ZEL5_MeshPoint* pb);

// The same for any triangle k, or kHasAsSide.
int ZEL2D_triaCutBySeg(const ZEL5_Mesh* mesh, int k, int ia, int ib);

// Walks from ia to ib, starting at triangle kdep, which is replaced unless it has ia. Marks the n triangles crossed,
// lists a crossed side of each of the first kMaxCrossed, and returns -n; or kFoundAsSide; or 0 when the segment passes
// through a vertex or leaves the triangulation.
int ZEL2D_locateEdge(ZEL5_Mesh* mesh, int ia, int ib, int* kdep, int* list);

}  // extern "C"
