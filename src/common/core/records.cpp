/*
 * Puts mesh and solution records into their starting state and gives back the tables they own. The
 * small releases in namespace zel pair a table with the counts that describe it, and the ZEL5
 * functions combine them. Each release is made through the mesh, also for tables of a solution, so
 * the mesh record must still exist when the solutions are released. Setting the defaults begins
 * with a release too, so it can be repeated on a mesh in use.
 */
#include "common/core/records.h"

#include <span>

#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/platform.h"
#include "zel2d/common/names.h"

using namespace zel;

namespace zel {

void releaseValues(ZEL5_Mesh& mesh, ZEL5_Sol& sol) {
  releaseTable(mesh, sol.values);
  sol.np = sol.npCursor = 0;
}

void releaseNames(ZEL5_Mesh& mesh, ZEL5_Sol& sol) {
  releaseTable(mesh, sol.namein);
  releaseTable(mesh, sol.nameout);
}

void releaseLocalParams(ZEL5_Mesh& mesh) {
  ZEL5_Params& params = mesh.params;
  releaseTable(mesh, params.localParams);
  params.npar = params.nparSet = 0;
  params.localParamKinds = 0;
}

void releaseBaseRefs(ZEL5_Mesh& mesh) {
  releaseTable(mesh, mesh.params.lsBaseRefs);
  mesh.params.nbr = mesh.params.nbrSet = 0;
}

void releaseMaterials(ZEL5_Mesh& mesh) {
  ZEL5_Params& params = mesh.params;
  releaseTable(mesh, params.materials);
  // The codes must go before the next assignment, which clears the only pointer that the lookup
  // holds to them.
  releaseTable(mesh, params.materialLookup.codes);
  params.materialLookup = {};
  params.nmaterials = params.nmaterialsSet = 0;
}

}  // namespace zel

namespace {

void releaseParameterTables(ZEL5_Mesh& mesh) {
  releaseLocalParams(mesh);
  releaseBaseRefs(mesh);
  releaseMaterials(mesh);
}

}  // namespace

void ZEL5_initDefaultParameters(ZEL5_Mesh* mesh) {
  // The tables go first because the assignment of {} below would lose their pointers. The record
  // must therefore hold definite pointers on entry, not raw memory.
  releaseParameterTables(*mesh);
  ZEL5_Params& params = mesh->params;
  params = {};
  params.verbosity = kDefaultVerbosity;
  params.isoref = 10;
  params.memLimitMB = -1;
  params.lag = -1;
  params.rmc = -1.0;
  params.angleCos = kDefaultAngleCos;
  // A negative hmin or hmax means not computed yet, as the printed list of defaults explains.
  params.hmin = params.hmax = params.hsiz = -1.0;
  params.hausd = 0.01;
  params.hgrad = 0.26236426446;     // log(1.3)
  params.hgradreq = 0.83290912294;  // log(2.3)

  mesh->growthFactor = 0.2;
  mesh->memoryLimit = ZEL5_physicalMemory();
  // This gets nothing but the mesh, so it comes after the parameters and the memory limit have
  // their values.
  ZEL5_memOption_memSet(mesh);
}

void ZEL5_initFileNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol) {
  ZEL5_Set_inputMeshName(mesh, "");
  ZEL5_Set_outputMeshName(mesh, "");
  if (!sol) return;
  ZEL5_Set_inputSolName(mesh, sol, "");
  ZEL5_Set_outputSolName(mesh, sol, "");
}

void ZEL5_freeNames(ZEL5_Mesh* mesh, ZEL5_Sol* sol) {
  releaseTable(*mesh, mesh->nameout);
  releaseTable(*mesh, mesh->namein);
  if (sol) releaseNames(*mesh, *sol);
}

void ZEL5_freeCommonArrays(ZEL5_Mesh* mesh, ZEL5_Sol* sol) {
  releaseTable(*mesh, mesh->points);
  releaseTable(*mesh, mesh->bdyPoints);
  releaseTable(*mesh, mesh->edges);
  releaseTable(*mesh, mesh->adja);
  releaseTable(*mesh, mesh->trias);
  releaseTable(*mesh, mesh->auxTableA);
  if (sol) releaseTable(*mesh, sol->values);
  releaseParameterTables(*mesh);
  // Printed after the releases, so the figure is what the mesh still holds at this point, not its
  // peak.
  if (isVerbose(*mesh)) printOut("  MEMORY USED AT END (Bytes) %zu\n", mesh->memoryUsed);
}

int ZEL5_freeSolutionArray(ZEL5_Mesh* mesh, ZEL5_Sol** array) {
  if (!array) return 1;
  // The number of records comes from the table itself. Their own tables go before the array, since
  // the pointers to them lie in it.
  for (ZEL5_Sol& sol : std::span(*array, tableLength(*array))) {
    releaseValues(*mesh, sol);
    releaseNames(*mesh, sol);
  }
  releaseTable(*mesh, *array);
  return 1;
}
