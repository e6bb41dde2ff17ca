// Collapsing side i of a triangle: its vertex triNext[i] vanishes into its vertex triPrev[i]. The adjacency stays
// current.
#pragma once

#include "zel2d/types.h"

extern "C" {

// 0 when the collapse is refused. Else the size of the vanishing point's ball, which is then in list.
int ZEL2D_checkCollapse(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, int i, int* list, int checkKind);

// These trust the check. The general case, an inner point of three triangles, and a boundary point of two.
int ZEL2D_collapse(ZEL5_Mesh* mesh, int ballSize, const int* list);
int ZEL2D_collapse3(ZEL5_Mesh* mesh, const int* list);
int ZEL2D_collapse2(ZEL5_Mesh* mesh, const int* list);

}  // extern "C"

namespace zel {

// Whether the tags let the side be collapsed: a pinned point stays, and a point of a curve only slides along it.
bool isCollapsible(const ZEL5_Mesh& mesh, int k, int i);

// The check, and then the collapse that suits the ball. False when it is refused.
bool tryCollapse(ZEL5_Mesh& mesh, const ZEL5_Sol* met, int k, int i, int checkKind);

}  // namespace zel
