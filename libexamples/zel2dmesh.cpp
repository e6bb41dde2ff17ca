// The console driver: meshes the boundary in filein to the sizes in ./debug.sol, and writes fileout with its sizes.
#include <cstdio>

#include "zel2d.h"

namespace {

// On POSIX systems a process hands on just the low eight bits of its status, so -1 shows up as
// 255.
enum ExitStatus { kSuccess = 0, kFailure = 1, kNothingToSave = 2, kLoadFailed = -1 };

constexpr const char* kSizeMapName = "debug.sol";

// A savable failure still goes on to write both files, but the exit status is then 1 even when the
// writing succeeds.
ExitStatus generate(ZEL5_Mesh* mesh, ZEL5_Sol* sizes, const char* input, const char* output) {
  if (ZEL2D_loadMesh(mesh, input) != 1) {
    std::printf("LOAD MESH FILED\n");
    return kLoadFailed;
  }
  if (ZEL2D_loadMet(mesh, sizes, kSizeMapName) != 1) {
    std::printf("LOAD SOL FILED\n");
    return kLoadFailed;
  }

  std::printf("\nBEFORE CALL ZEL2D_zel2dmesh\n");
  const int status = ZEL2D_zel2dmesh(mesh, sizes);
  std::printf("\nAFTER CALL ZEL2D_zel2dmesh\n");
  if (status == ZEL5_STATUS_FATAL_FAILURE) {
    std::printf("BAD ENDING OF ZEL2DMESH: UNABLE TO SAVE MESH\n");
    return kNothingToSave;
  }
  if (status == ZEL5_STATUS_SAVABLE_FAILURE) std::printf("BAD ENDING OF ZEL2DMESH\n");

  // The sizes are written only after the mesh has been, so a failed first save skips the second.
  const bool saved = ZEL2D_saveMesh(mesh, output) == 1 && ZEL2D_saveSol(mesh, sizes, output) == 1;
  return saved && status == ZEL5_STATUS_OK ? kSuccess : kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("  -- TEST ZEL2DMESH \n");
  if (argc != 3) {
    std::printf(" Usage: %s filein fileout \n", argv[0]);
    return kFailure;
  }

  ZEL5_Mesh* zelMesh = nullptr;
  ZEL5_Sol* zelSol = nullptr;
  const bool created =
      ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &zelMesh, ZEL5_ARG_ppMet, &zelSol, ZEL5_ARG_finish);
  const ExitStatus status = created ? generate(zelMesh, zelSol, argv[1], argv[2]) : kFailure;
  // Needed after a failed creation too: records made before the failure are still held by these
  // pointers, and one that was not reached is still null.
  ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &zelMesh, ZEL5_ARG_ppMet, &zelSol, ZEL5_ARG_finish);
  return status;
}
