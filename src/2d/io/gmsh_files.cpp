/*
 * Loads Gmsh files in two passes and checks that the result is planar. The first pass opens the
 * file and yields counts and positions, the tables are then allocated from the counts, and the
 * second pass fills them. Source carries the open file and the field positions between the passes
 * and frees them on any early return.
 */
#include <cmath>

#include "2d/store/capacities.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/io/file.h"
#include "common/io/gmsh_reader.h"
#include "common/io/loaded_mesh.h"
#include "common/io/solution_input.h"
#include "zel2d/common/files.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

// Bounds the sum of the heights of all used points, not the height of each one.
constexpr double kFlatness = 1e-15;

// What the first pass hands to the second.
struct Source {
  int status = kUnreadable;
  File file;
  long nodes = 0, elements = 0;
  Scratch<long> fields;
  int binary = 0, swap = 0, nelts = 0, nsols = 0;
};

Source firstPass(ZEL5_Mesh& mesh, const char* name) {
  mesh.dim = 2;
  Source source;
  FILE* file = nullptr;
  long* fields = nullptr;
  source.status = ZEL5_loadMshMesh_part1(&mesh, name, &file, &source.nodes, &source.elements, &fields, &source.binary,
                                         &source.swap, &source.nelts, &source.nsols);
  // The pass hands back raw pointers, so they get an owner at once, whatever the status.
  source.file.reset(file);
  source.fields.reset(fields);
  if (source.status != kNotFound) releaseEntityTables(mesh);
  return source;
}

bool secondPass(Source& source, ZEL5_Mesh& mesh, ZEL5_Sol* fields) {
  // Ownership moves to the second pass here, so this can be done only once for a Source.
  FILE* file = source.file.release();
  return ZEL5_loadMshMesh_part2(&mesh, &fields, &file, source.nodes, source.elements, source.fields.get(),
                                source.binary, source.swap, source.nelts, source.nsols) == kLoaded;
}

bool reportNotPlanar(const char* routine) {
  reportError(routine, "Input mesh must be a two-dimensional mesh.\n");
  return false;
}

bool reportParsingError() {
  printErr("  ** ERROR WHEN PARSING THE INPUT FILE\n");
  return false;
}

// Needs the counts of the first pass in the mesh. Tetrahedra or prisms are refused, a lack of
// triangles only brings a warning, and the limits must hold all points and triangles before the
// second pass writes to the tables.
bool allocateTables(const char* routine, ZEL5_Mesh& mesh) {
  restartCursors(mesh);
  if (!ZEL2D_limitsAndAlloc(&mesh)) return false;
  if (mesh.ne != 0 || mesh.npr != 0) return reportNotPlanar(routine);
  if (mesh.nt == 0) printOut("  ** WARNING NO GIVEN TRIANGLE\n");
  return mesh.npmax >= mesh.np && mesh.ntmax >= mesh.nt;
}

bool loadWithMetric(const char* routine, Source& source, ZEL5_Mesh& mesh, ZEL5_Sol* sol) {
  // There is room for one solution only, so several are refused before anything is allocated.
  if (source.nsols > 1) {
    reportSeveralSolutions(source.nsols);
    return false;
  }
  if (!allocateTables(routine, mesh) || !secondPass(source, mesh, sol)) return false;
  if (sol && ZEL5_checkMetricType(&mesh, &sol->type, &sol->entities, nullptr) != kLoaded) return reportParsingError();
  return ZEL2D_2dMeshCheck(&mesh);
}

bool loadWithAllFields(const char* routine, Source& source, ZEL5_Mesh& mesh, ZEL5_Sol*& sols) {
  // The array is taken by reference so that the renewed pointer reaches the caller.
  if (!renewSolutionArray(mesh, sols, source.nsols) || !allocateTables(routine, mesh)) return false;
  if (!secondPass(source, mesh, source.nsols > 0 ? sols : nullptr)) return reportParsingError();
  return ZEL2D_2dMeshCheck(&mesh);
}

}  // namespace

int ZEL2D_2dMeshCheck(ZEL5_Mesh* mesh) {
  // The sum below visits used points only, and without triangles none might be in use. Two heights
  // of 6e-16 add up to 1.2e-15 and fail, though each alone would pass.
  if (mesh->nt == 0) markAllPointsUsed(*mesh);
  double height = 0;
  for (const int ip : usedPoints(*mesh)) height += std::fabs(mesh->points[ip].c[2]);
  return height <= kFlatness || reportNotPlanar(__func__);
}

int ZEL2D_loadMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  Source source = firstPass(*mesh, name);
  // A file that is not found returns before the clean-up, so the mesh keeps its tables; later
  // failures clear both mesh and solution.
  if (source.status == kNotFound) return kNotFound;
  if (source.status == kLoaded && loadWithMetric(__func__, source, *mesh, sol)) return kLoaded;
  clearMesh(*mesh);
  if (sol) releaseValues(*mesh, *sol);
  return kUnreadable;
}

int ZEL2D_loadMshMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name) {
  Source source = firstPass(*mesh, name);
  if (source.status == kNotFound) return kNotFound;
  if (source.status == kLoaded && loadWithAllFields(__func__, source, *mesh, *sols)) return kLoaded;
  clearMesh(*mesh);
  dropSolutionArray(*mesh, *sols);
  return kUnreadable;
}

int ZEL2D_saveMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  // The address of the single pointer serves as an array of one; the last argument tells this case
  // from that of all fields.
  return ZEL5_saveMshMesh(mesh, &sol, name, 1);
}

int ZEL2D_saveMshMesh_and_allData(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name) {
  return ZEL5_saveMshMesh(mesh, sols, name, 0);
}
