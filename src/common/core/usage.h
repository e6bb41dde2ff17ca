// The pieces of the help texts that the front ends of all modules share. They go to standard output.
#pragma once

#include "zel2d/types.h"

extern "C" {

void ZEL5_usage_head(const char* program);
void ZEL5_usage_empty();
void ZEL5_usage_parameters();
void ZEL5_usage_openBoundary();
void ZEL5_usage_remeshOptions();
void ZEL5_usage_advanced();

// Lists the values that the mesh holds now.
void ZEL5_printDefaultValues(const ZEL5_Mesh* mesh);

}  // extern "C"
