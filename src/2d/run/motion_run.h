// The motion run, which stands behind the refusal of ZEL2D_zel2dmov.
#pragma once

#include "zel2d/types.h"

namespace zel {

// All that ZEL2D_zel2dmov would do if the motion library were there. Returns the run's status.
int runMotion(ZEL5_Mesh& mesh, ZEL5_Sol& met, ZEL5_Sol& disp);

}  // namespace zel
