/*
 * Saves solutions in the Medit format, in double precision whatever they were read from.
 * ZEL2D_saveSol writes a single field over the used points; ZEL2D_saveAllSols collects the entity,
 * type and size of each field, then writes a vertex block followed by a triangle block. Both check
 * that the values reach far enough and mark the vertices of the elements as used before the file
 * is opened, since the value loops run over the used points.
 */
#include <array>

#include "2d/io/medit_values.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/io/medit_format.h"
#include "common/io/solution_names.h"
#include "common/io/solution_output.h"
#include "zel2d/common/files.h"
#include "zel2d/common/names.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

// Only output in space enlarges a field: a vector goes from 2 to 3 values, a tensor from 3 to 6.
int writtenSize(const ZEL5_Sol& sol, int dim) { return dim == 3 ? medit::spatialSizeOf(sol.size) : sol.size; }

}  // namespace

void ZEL2D_writeDoubleSol(const ZEL5_Sol* sol, FILE* file, int binary, int k, int spatial) {
  // The order lets a prefix serve each case: a vector takes the first 0, a tensor all of 0, 0, 1.
  constexpr std::array kPadding{0.0, 0.0, 1.0};
  const int size = writtenSize(*sol, spatial ? 3 : 2);
  if (size == 0) return;
  const Writer out(file, binary);
  out.add(std::span(valuesAt(*sol, k), sol->size));
  out.add(std::span(kPadding).first(size - sol->size));
}

namespace {

// Fields carried by another entity are passed over, so the same list serves both blocks. The
// record ends once per entity, after the values of all its fields.
template <class Indices>
void writeValues(const Writer& out, std::span<const ZEL5_Sol> fields, int entity, Indices indices, int dim) {
  for (const int k : indices) {
    for (const ZEL5_Sol& sol : fields) {
      if (carrierOf(sol.entities) == entity) ZEL2D_writeDoubleSol(&sol, out.file(), out.isBinary(), k, dim == 3);
    }
    out.endRecord();
  }
}

// Unlike a mesh's, the last block has no end position.
bool finish(const char* routine, OutputFile& out) {
  out.isBinary() ? out.raw(medit::kEnd.code) : out.text("\n\n", medit::kEnd.text, "\n");
  return out.close(routine);
}

bool checkField(const char* routine, const ZEL5_Mesh& mesh, const ZEL5_Sol& sol, int index) {
  if (carrierOf(sol.entities) == ZEL5_Vertex) return checkValuesReach(routine, sol, mesh.np);
  if (sol.entities == ZEL5_Triangle) return checkValuesReach(routine, sol, mesh.nt);
  // Such a field only causes a warning: the result is still true, and the other fields are saved.
  printOut("\n  ## Warning: %s: unexpected entity type for solution %d: %s.\n Ignored.\n", routine, index,
           ZEL5_entityName(sol.entities));
  return true;
}

bool writeAllFields(const char* routine, const ZEL5_Mesh& mesh, std::span<const ZEL5_Sol> fields, FieldList list,
                    const char* name) {
  const int dim = medit::outputDimension(mesh);
  OutputFile out(openSolutionToWrite(name));
  // Carries the end position of the vertex block from its header to the header of the triangle
  // block.
  int end = 0;
  if (!startSolutionFile(routine, out, mesh, medit::kDoublePrecision, dim, list, end)) return false;
  writeValues(out, fields, ZEL5_Vertex, usedPoints(mesh), dim);
  if (!ZEL5_writeSolAtTrianglesHeader(&mesh, out.file(), medit::kDoublePrecision, out.isBinary(), &end, list.count,
                                      list.countOn(ZEL5_Triangle), list.entities, list.types, list.sizes)) {
    return medit::reportTooLarge(routine, out);
  }
  writeValues(out, fields, ZEL5_Triangle, usedTrias(mesh), dim);
  return finish(routine, out);
}

}  // namespace

int ZEL2D_saveSol(ZEL5_Mesh* mesh, ZEL5_Sol* sol, const char* name) {
  // An empty solution counts as saved, and no file is created.
  if (sol->np == 0) return 1;
  if (!sol->values) {
    reportWarning(__func__, "no metric data to save.\n");
    return 1;
  }
  if (!checkValuesReach(__func__, *sol, mesh->np)) return 0;
  markElementVerticesUsed(*mesh);
  // The caller's record changes too: the header below takes its version from here.
  sol->ver = medit::kDoublePrecision;
  const int dim = medit::outputDimension(*mesh);
  const int size = writtenSize(*sol, dim);
  OutputFile out(openSolutionToWrite(name));
  int end = 0;
  if (!startSolutionFile(__func__, out, *mesh, sol->ver, dim, {1, &sol->entities, &sol->type, &size}, end)) return 0;
  writeValues(out, {sol, 1}, carrierOf(sol->entities), usedPoints(*mesh), dim);
  return finish(__func__, out);
}

int ZEL2D_saveAllSols(ZEL5_Mesh* mesh, ZEL5_Sol** sols, const char* name) {
  const int count = mesh->nsols;
  // The array pointer must be tested before the first field is looked at.
  if (count == 0 || !*sols || (*sols)->np == 0) return 1;
  // One allocation is cut into three lists. With 4 fields, entities take slots 0 to 3, types 4 to
  // 7 and sizes 8 to 11.
  const Scratch<int> lists = makeScratch<int>(3 * static_cast<size_t>(count));
  if (!lists) return 0;
  int *entities = lists.get(), *types = entities + count, *sizes = types + count;
  for (int i = 0; i < count; ++i) {
    ZEL5_Sol& sol = (*sols)[i];
    if (!checkField(__func__, *mesh, sol, i)) return 0;
    sol.ver = medit::kDoublePrecision;
    entities[i] = sol.entities;
    types[i] = sol.type;
    sizes[i] = writtenSize(sol, medit::outputDimension(*mesh));
  }
  markElementVerticesUsed(*mesh);
  return writeAllFields(__func__, *mesh, std::span(*sols, count), {count, entities, types, sizes}, name);
}
