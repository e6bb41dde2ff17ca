// Moving a vertex inside its ball. Each gives 1 when the vertex has moved; with improve set, it moves only if the worst
// triangle of the ball gains 2 %.
#pragma once

#include "zel2d/types.h"

extern "C" {

// A point of a curve slides along the longer of its two sides.
int ZEL2D_movedgpt(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ballSize, const int* list, int improve);
// An inner point goes to the centroid of its ball.
int ZEL2D_movintpt_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ballSize, const int* list, int improve);
// An inner point takes a short step towards the centroid that the metric weights.
int ZEL2D_movintpt_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int ballSize, const int* list, int improve);

}  // extern "C"

namespace zel {

// Builds the ball of vertex i of triangle k and tries ZEL2D_movedgpt for a point of a curve, else moveInner.
bool tryMove(ZEL5_Mesh& mesh, ZEL5_Sol* met, int k, int i, decltype(ZEL2D_movintpt_iso)* moveInner, int improve);

}  // namespace zel
