// The ball of a vertex: the triangles round it. All routines start from vertex i of triangle k, turn counter-clockwise
// and, when that meets the boundary, go on clockwise from the start. Those for callers are in zel2d/geometry.h.
#pragma once

#include <array>

#include "common/core/sides.h"

namespace zel {

constexpr int kMaxBall = 1023;

// Room for the list of any routine below.
using BallList = std::array<int, kMaxBall + 3>;

}  // namespace zel

extern "C" {

// Lists the corners from list[0] and returns their number; 0 when there are more than kMaxBall or, with check, when the
// ball is open and the point non-manifold. open, which may be null, tells whether the walk met the boundary.
int ZEL2D_bouleList(const ZEL5_Mesh* mesh, int k, int i, int* list, int check, int* open);

// Lists the corners from list[1], and treats a triangle that is not in use as the boundary. 0 for a bad start or for
// more than kMaxBall corners.
int ZEL2D_bouleChk(const ZEL5_Mesh* mesh, int k, int i, int* list);

// Lists the triangles from list[0], and gives the point's neighbours along its curve (0 for none). Returns the number
// of triangles, negated when the list is full; 0 for a bad start or a third neighbour.
int ZEL2D_bouleendp(const ZEL5_Mesh* mesh, int k, int i, int* ip1, int* ip2, int* list);

// Lists, from index 1, the far ends and the references of the curve sides at the point: ng ridges and nr others.
// Returns their number, negated when it passes lmax - 2.
int ZEL2D_bouleBdyEdges(const ZEL5_Mesh* mesh, const int32_t* adja, int k, int i, int* list, int* listref, int* ng,
                        int* nr, int lmax);

// The normal at a curve point, out of the region that holds triangle k. pright and pleft are the corners at which the
// counter-clockwise and the clockwise turn meet the curve.
int ZEL2D_boulen(const ZEL5_Mesh* mesh, int k, int i, int* pleft, int* pright, double* n);

}  // extern "C"
