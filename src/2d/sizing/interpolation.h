// The size or the metric of a new point ip, at the fraction s of side i of triangle k. These cannot fail.
#pragma once

#include "zel2d/types.h"

extern "C" {

int ZEL2D_intmet_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i, int ip, double s);
int ZEL2D_intmet_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int k, int i, int ip, double s);

}  // extern "C"
