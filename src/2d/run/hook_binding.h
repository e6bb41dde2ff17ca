// Points the process-wide hooks at the 2-D module's routines.
#pragma once

#include "zel2d/types.h"

extern "C" {

void ZEL2D_bindCommonHooks();

// The mode is anisotropic when that is asked for or met, which may be null, has three values a vertex. An empty met
// then becomes a tensor record; one that holds sizes stays as it is, for the run to convert.
void ZEL2D_bindMetricHooks(ZEL5_Mesh* mesh, ZEL5_Sol* met);

}  // extern "C"
