// The values of one entity in a Medit solution file.
#pragma once

#include <cstdio>

#include "zel2d/types.h"

// Callers in C may declare these themselves.
extern "C" {

// Read the size values of entity k, of single or of double precision: 1, or -1 after a reading error.
int ZEL2D_readFloatSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);
int ZEL2D_readDoubleSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k);

// Writes the values of entity k as doubles. In space a vector gets z = 0, and a tensor m13 = m23 = 0 and m33 = 1.
void ZEL2D_writeDoubleSol(const ZEL5_Sol* sol, FILE* file, int binary, int k, int spatial);

}  // extern "C"
