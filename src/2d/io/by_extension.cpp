/*
 * Picks the reader or writer from the format that the file name implies, after settling which
 * names to use. Medit and Tetgen keep the solution in a file of its own, so those branches handle
 * two names and two calls, while the other formats pass mesh and solution to one routine under the
 * mesh's name.
 */
#include <cstring>

#include "common/core/messages.h"
#include "common/core/names.h"
#include "common/io/solution_names.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

// Borrowed pointers: the strings must outlive the call that uses them.
struct Names {
  const char *mesh, *sol;
};

// A name that the caller gives serves for both files; a solution without a name takes the mesh's.
Names chooseNames(const char* given, const char* ofMesh, const char* ofSol) {
  if (isGiven(given)) return {given, given};
  return {ofMesh, isGiven(ofSol) ? ofSol : ofMesh};
}

void reportNoName(const char* routine, const char* direction) {
  printErr("  ## Error: %s: please provide %s file name (either in the mesh structure or as function argument).\n",
           routine, direction);
}

// The solution is tried only after the mesh has loaded, and only kUnreadable from it turns the
// result into a failure. Any other outcome leaves the mesh's own result standing.
int loadMedit(ZEL5_Mesh* mesh, ZEL5_Sol* sol, Names names) {
  const int result = ZEL2D_loadMesh(mesh, names.mesh);
  if (result != kLoaded || !sol || ZEL2D_loadMet(mesh, sol, names.sol) != kUnreadable) return result;
  printErr("\n  ## ERROR: WRONG DATA TYPE OR WRONG SOLUTION NUMBER.\n");
  return 0;
}

// Both writers take a name like "a.mesh.sol" as it is.
bool wouldReplaceMesh(Names names) {
  return std::strcmp(names.mesh, names.sol) == 0 && contains(names.mesh, ".mesh") && namesSolution(names.sol);
}

// No solution, or one without values for any point, counts as success, so that saving a mesh alone
// does not fail.
bool saveSolution(const char* routine, ZEL5_Mesh* mesh, ZEL5_Sol* sol, Names names) {
  if (!sol || sol->np == 0) return true;
  if (!wouldReplaceMesh(names)) return ZEL2D_saveSol(mesh, sol, names.sol);
  reportError(routine, "the solution is not saved: it would replace the mesh in %s.\n", names.mesh);
  return false;
}

}  // namespace

int ZEL2D_loadGenericMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  // A null sol is allowed here; the solution's name then falls back to the mesh's.
  const Names names = chooseNames(name, mesh->namein, sol ? sol->namein : nullptr);
  if (!isGiven(names.mesh)) {
    reportNoName(__func__, "input");
    return kUnreadable;
  }
  switch (const int format = formatOf(names.mesh)) {
    case ZEL5_FMT_MeditASCII:
    case ZEL5_FMT_MeditBinary: return loadMedit(mesh, sol, names);
    case ZEL5_FMT_GmshASCII:
    case ZEL5_FMT_GmshBinary: return ZEL2D_loadMshMesh(mesh, sol, names.mesh);
    case ZEL5_FMT_VtkVtu: return ZEL2D_loadVtuMesh(mesh, sol, names.mesh);
    case ZEL5_FMT_VtkVtk: return ZEL2D_loadVtkMesh(mesh, sol, names.mesh);
    default: printErr("  ** I/O AT FORMAT %s NOT IMPLEMENTED.\n", ZEL5_formatName(format)); return 0;
  }
}

int ZEL2D_saveGenericMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  const Names names = chooseNames(name, mesh->nameout, sol ? sol->nameout : nullptr);
  if (!isGiven(names.mesh)) {
    reportNoName(__func__, "output");
    return 0;
  }
  switch (formatOf(names.mesh)) {
    case ZEL5_FMT_GmshASCII:
    case ZEL5_FMT_GmshBinary: return ZEL2D_saveMshMesh(mesh, sol, names.mesh);
    case ZEL5_FMT_VtkVtu: return ZEL2D_saveVtuMesh(mesh, sol, names.mesh);
    case ZEL5_FMT_VtkVtk: return ZEL2D_saveVtkMesh(mesh, sol, names.mesh);
    case ZEL5_FMT_Tetgen: return ZEL2D_saveTetgenMesh(mesh, names.mesh) && saveSolution(__func__, mesh, sol, names);
    // Names of any other format are written as Medit. The && keeps the solution from being written
    // after the mesh has failed.
    default: return ZEL2D_saveMesh(mesh, names.mesh) && saveSolution(__func__, mesh, sol, names);
  }
}
