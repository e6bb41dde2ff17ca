/*
 * Loads the vertex values of Medit solution files, either as one metric or as an array of fields.
 * Both loaders open the file through openSource, which leaves the stream at the first value and
 * keeps the stream and the type list for as long as the load lasts. They compare the vertex count
 * with the mesh, size the fields from the types in the header, and let readValues fill them vertex
 * by vertex. Sizing has to come first, because the size of a field decides how many numbers are
 * read for it. A failure after sizing has begun drops the values or the array again.
 */
#include <array>

#include "2d/io/medit_values.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/io/medit_format.h"
#include "common/io/solution_input.h"
#include "zel2d/common/files.h"
#include "zel2d/files.h"
#include "zel2d/lifecycle.h"
#include "zel2d/solution.h"

using namespace zel;

// The number of values read is sol->size, so the field must have been sized before the call.
int ZEL2D_readFloatSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k) {
  return readVertexValues(__func__, file, {binary != 0, swap != 0, true}, k, std::span(valuesAt(*sol, k), sol->size));
}

int ZEL2D_readDoubleSol(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k) {
  return readVertexValues(__func__, file, {binary != 0, swap != 0, false}, k, std::span(valuesAt(*sol, k), sol->size));
}

namespace {

constexpr int kMostFields = 100;

// A solution file that stands at its first value.
struct Source {
  int status = kUnreadable;
  File file;
  int ver = 0, binary = 0, swap = 0, np = 0, nfields = 0;
  Scratch<int> types;
};

Source openSource(const ZEL5_Mesh& mesh, const char* name) {
  Source source;
  FILE* file = nullptr;
  int* types = nullptr;
  int dim = 0;
  long position = 0;
  source.status =
      ZEL5_openSolAndReadHeader(name, medit::inputDimension(mesh), &file, &source.ver, &source.binary, &source.swap,
                                &source.np, &dim, &source.nfields, &types, &position, mesh.params.verbosity);
  // Both pointers get their owner before anyone looks at the status, so a header that fails
  // halfway is cleaned up as well.
  source.file.reset(file);
  source.types.reset(types);
  return source;
}

// The values of the plane come first in a vector or a tensor of space; the others are read and dropped.
bool readField(const char* routine, const Source& source, bool single, int dim, ZEL5_Sol& sol, int ip) {
  const auto readPlanarValues = single ? ZEL2D_readFloatSol : ZEL2D_readDoubleSol;
  if (readPlanarValues(&sol, source.file.get(), source.binary, source.swap, ip) != kLoaded) return false;
  if (dim == 2) return true;
  // Three slots are enough: a vector in space leaves 3 - 2 = 1 value to drop, a tensor 6 - 3 = 3.
  std::array<double, 3> dropped{};
  return readVertexValues(routine, source.file.get(), {source.binary != 0, source.swap != 0, single}, ip,
                          std::span(dropped).first(medit::spatialSizeOf(sol.size) - sol.size)) == kLoaded;
}

// Whatever the records held before, text values are read in full. The precision is the file's own, since a file may
// declare no field at all.
bool readValues(const char* routine, const Source& source, const ZEL5_Mesh& mesh, std::span<ZEL5_Sol> fields) {
  const int dim = medit::inputDimension(mesh);
  const bool single = source.binary != 0 && source.ver == medit::kSinglePrecision;
  for (int ip = 1; ip <= mesh.np; ++ip) {
    // A vertex's record holds the values of all fields in turn, so the loop over fields must be
    // the inner one.
    for (ZEL5_Sol& sol : fields) {
      if (!readField(routine, source, single, dim, sol, ip)) return false;
    }
  }
  return true;
}

bool sizeField(const Source& source, ZEL5_Mesh& mesh, ZEL5_Sol& sol, int field) {
  if (!ZEL2D_Set_solSize(&mesh, &sol, ZEL5_Vertex, mesh.np, source.types[field])) return false;
  if (source.ver != 0) sol.ver = source.ver;
  return true;
}

bool prepareFields(const char* routine, const Source& source, ZEL5_Mesh& mesh, ZEL5_Sol* fields) {
  for (int field = 0; field < source.nfields; ++field) {
    std::array<char, 16> name{};
    // Callers admit at most kMostFields fields, so the longest name is "sol_99", which fits the
    // buffer.
    std::snprintf(name.data(), name.size(), "sol_%d", field);
    // A name that can't be set does not stop the load. The guard is asked only after a failure, so
    // successes don't use it up.
    if (static Once once; !ZEL2D_Set_inputSolName(&mesh, &fields[field], name.data()) && once.first()) {
      reportWarning(routine, "unable to set solution name for at least 1 solution.\n");
    }
    if (!sizeField(source, mesh, fields[field], field)) return false;
  }
  return true;
}

}  // namespace

int ZEL2D_loadMet(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  const Source source = openSource(*mesh, name);
  // Set before the status is tested, so it holds even when the file can't be opened.
  sol->dim = 2;
  if (source.status != kLoaded) return source.status;
  if (source.nfields != 1) {
    reportSeveralSolutions(source.nfields);
    return kUnreadable;
  }
  const int entities = ZEL5_Vertex;
  if (!checkVertexCount(*mesh, source.np)) return kUnreadable;
  // Checked before sizeField, so a type that is refused leaves the values of sol as they were.
  if (ZEL5_checkMetricType(mesh, source.types.get(), &entities, nullptr) != kLoaded) return kUnreadable;
  if (!sizeField(source, *mesh, *sol, 0) || !readValues(__func__, source, *mesh, {sol, 1})) {
    releaseValues(*mesh, *sol);
    return kUnreadable;
  }
  ZEL5_printSolInfo(mesh, sol);
  return kLoaded;
}

int ZEL2D_loadAllSols(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name) {
  const Source source = openSource(*mesh, name);
  if (source.status != kLoaded) return source.status;
  if (!checkVertexCount(*mesh, source.np)) return kUnreadable;
  if (source.nfields > kMostFields) {
    reportError(__func__, "unexpected number of data (%d).\n", source.nfields);
    return kUnreadable;
  }
  // The tests above return without touching the caller's array. From here on it is being replaced,
  // so any failure drops it whole.
  if (!renewSolutionArray(*mesh, *sols, source.nfields) || !prepareFields(__func__, source, *mesh, *sols) ||
      !readValues(__func__, source, *mesh, std::span(*sols, source.nfields))) {
    dropSolutionArray(*mesh, *sols);
    return kUnreadable;
  }
  ZEL5_printSolsInfo(mesh, sols);
  return kLoaded;
}
