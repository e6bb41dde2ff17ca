// The sweeps of the remeshing. Each applies one operator wherever its rule allows, and returns how often it did. All
// need the adjacency and keep it current; checkKind is a zel::CheckKind.
#pragma once

#include "common/core/entities.h"

extern "C" {

// Lengths in the metric. The analysis brings the edges between the first two, the adaptation between the last two.
constexpr double ZEL2D_ANA_SHORT = 0.3;
constexpr double ZEL2D_ANA_LONG = 2.0;
constexpr double ZEL2D_ADP_SHORT = 0.71;
constexpr double ZEL2D_ADP_LONG = 1.4;

// The collapses of the analysis: sides up to hmin in the geometric stage, else up to ZEL2D_ANA_SHORT.
int ZEL2D_anaCollapse(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int checkKind);

// The collapses of the adaptation.
int ZEL2D_adpcol(ZEL5_Mesh* mesh, const ZEL5_Sol* met);

// The splits of the adaptation: the longest side of each triangle. It stops early when memory runs out.
int ZEL2D_adpspl(ZEL5_Mesh* mesh, ZEL5_Sol* met);

int ZEL2D_swpmsh(ZEL5_Mesh* mesh, const ZEL5_Sol* met, int checkKind);

// Moves each point at most once a pass, until a pass moves none.
int ZEL2D_movtri(ZEL5_Mesh* mesh, ZEL5_Sol* met, int maxPasses, int improve);

}  // extern "C"

namespace zel {

// No operation starts from a triangle of negative reference. It only follows those of its neighbours.
inline bool isRemeshed(const ZEL5_MeshTriangle& tria) { return isUsed(tria) && tria.ref >= 0; }

// The level of verbosity above which each pass reports its count.
constexpr int kPassReportLevel = 5;

}  // namespace zel
