// Writing a displacement.
#pragma once

#include "zel2d/types.h"

extern "C" {

// Writes a Medit text solution, named like disp's input with ".o.disp.sol" in place of any ".sol" and what follows.
// 0, after an error, when it cannot.
int ZEL2D_saveDisp(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp);

}  // extern "C"
