/*
 * Answers every VTK load and save call with an error message and the result -1. The arguments are
 * ignored, so the mesh and the solutions stay as they are and no file is opened. Each entry point
 * goes through refuseLoad or refuseSave, which share refuse.
 */
#include "common/core/messages.h"
#include "zel2d/files.h"

namespace {

// The state completes the sentence and is all that differs between loading and saving. The message
// is printed at every call, not just the first.
int refuse(const char* state) {
  zel::printErr("  ** VTK library not %s. Unavailable file format.\n", state);
  return -1;
}

int refuseLoad() { return refuse("founded"); }
int refuseSave() { return refuse("found"); }

}  // namespace

int ZEL2D_loadVtkMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseLoad(); }
int ZEL2D_loadVtpMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseLoad(); }
int ZEL2D_loadVtuMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseLoad(); }
int ZEL2D_loadVtkMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseLoad(); }
int ZEL2D_loadVtpMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseLoad(); }
int ZEL2D_loadVtuMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseLoad(); }

int ZEL2D_saveVtkMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseSave(); }
int ZEL2D_saveVtpMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseSave(); }
int ZEL2D_saveVtuMesh(ZEL5_Mesh*, ZEL5_Sol*, const char*) { return refuseSave(); }
int ZEL2D_saveVtkMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseSave(); }
int ZEL2D_saveVtpMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseSave(); }
int ZEL2D_saveVtuMesh_and_allData(ZEL5_Mesh*, ZEL5_Sol**, const char*) { return refuseSave(); }
