// The lines that open and close a module's run, unless the verbosity is negative.
#pragma once

#include "zel2d/types.h"

extern "C" {

void ZEL5_banner(const ZEL5_Mesh* mesh, const char* module);

}  // extern "C"

namespace zel {

void printClosingBanner(const ZEL5_Mesh& mesh, const char* module);

}  // namespace zel
