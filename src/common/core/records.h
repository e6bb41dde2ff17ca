// Defaults and releases of the mesh and solution records that every module shares.
#pragma once

#include "zel2d/types.h"

extern "C" {

void ZEL5_initDefaultParameters(ZEL5_Mesh* mesh);

// In these, sol may be null.
void ZEL5_initFileNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol);
void ZEL5_freeNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol);
void ZEL5_freeCommonArrays(ZEL5_Mesh* mesh, ZEL5_Sol* sol);

// Releases the records at *array with their values and names.
int ZEL5_freeSolutionArray(ZEL5_Mesh* mesh, ZEL5_Sol** array);

}  // extern "C"

namespace zel {

constexpr int kDefaultVerbosity = 1;

// The cosine of 45 degrees.
constexpr double kDefaultAngleCos = 0.707106781186548;

// A record of a ZEL5_SolType without values or names. In the plane, the code of a type is also its number of values.
constexpr ZEL5_Sol emptySolution(int type) {
  ZEL5_Sol sol{};
  sol.ver = sol.dim = 2;
  sol.size = sol.type = type;
  return sol;
}

// Leaves the record empty: no values, and a count of 0.
void releaseValues(ZEL5_Mesh& mesh, ZEL5_Sol& sol);
void releaseNames(ZEL5_Mesh& mesh, ZEL5_Sol& sol);

// Each releases a table of the parameters and sets its counts to 0.
void releaseLocalParams(ZEL5_Mesh& mesh);
void releaseBaseRefs(ZEL5_Mesh& mesh);
void releaseMaterials(ZEL5_Mesh& mesh);

}  // namespace zel
