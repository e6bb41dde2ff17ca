// Applying a displacement in steps. Step t takes every point t / kWholeStep of the way that it still has to go. An
// empty displacement moves nothing.
#pragma once

#include <cstdint>

#include "zel2d/types.h"

extern "C" {

// The number of triangles that the step would flatten or invert. They go into list, which has room for nt; without a
// list the count stops at 1.
int ZEL2D_countInvalidTrias(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, int16_t t, int32_t* list);

}  // extern "C"

namespace zel {

constexpr int16_t kWholeStep = INT16_MAX;

constexpr double fractionOf(int16_t t) { return static_cast<double>(t) / kWholeStep; }

using StepTest = decltype(ZEL2D_countInvalidTrias)*;

}  // namespace zel

extern "C" {

// The largest step up to tmax for which the bisection finds that test answers 0. When there is none, the result is 0
// and lastt the smallest step tried; otherwise lastt is 0.
int16_t ZEL2D_bisectDisplacement(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, int16_t* lastt, int16_t tmax,
                                 zel::StepTest test);

// Moves the points by step t, and leaves in disp what remains. Triangles that lose more than half their quality get
// the mark `step`.
int ZEL2D_moveMeshFraction(ZEL5_Mesh* mesh, ZEL5_Sol* disp, int16_t t, int step);

}  // extern "C"
