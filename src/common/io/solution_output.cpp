/*
 * Writes solution fields in Medit format as blocks for vertices, triangles and tetrahedra, each
 * with a head that gives the counts and the types ahead of the values. startSolutionFile comes
 * first, with the file header and the vertex head. The heads for triangles and tetrahedra come
 * later and take the same running position, end, by reference. Vertex values go out one vertex at
 * a time, and ridge metrics are first rebuilt as full tensors.
 */
#include "common/io/solution_output.h"

#include <algorithm>
#include <array>

#include "common/algebra/vec3.h"
#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/io/medit_format.h"
#include "common/io/solution_names.h"
#include "zel2d/common/files.h"

using namespace zel;

namespace {

struct Block {
  medit::Keyword keyword;
  int entity;
  int entityCount;
  int fieldCount;
};

// The length is reckoned before anything is written, in words of four bytes: two for the counts,
// one for each type, and ver words for each value. With ver 2, one field of 3 values and 10
// vertices, that is 2 + 1 + 60 = 63 words, or 252 bytes. The 64-bit sum lets a large mesh be
// refused instead of overflowing.
bool writeBlockHead(const Writer& out, Block block, FieldList fields, int ver, int& end) {
  constexpr int64_t kWordBytes = 4;
  int64_t words = 2;
  for (int i = 0; i < fields.count; ++i) {
    if (carrierOf(fields.entities[i]) == block.entity) words += 1 + int64_t{ver} * fields.sizes[i] * block.entityCount;
  }
  if (!medit::startSection(out, block.keyword, end, kWordBytes * words)) return false;
  out.record(block.entityCount);
  out.startRecord(block.fieldCount);
  for (int i = 0; i < fields.count; ++i) {
    if (carrierOf(fields.entities[i]) == block.entity) out.add(fields.types[i]);
  }
  out.endRecord();
  return true;
}

// Such a point keeps sizes along its own axes in place of a tensor. Pinned and KT_NOSURF points
// are excluded even on a ridge, and before the tags are assigned no point qualifies.
bool holdsRidgeSizes(const ZEL5_Mesh& mesh, const ZEL5_MeshPoint& point) {
  return mesh.params.tagsAssigned && (point.tag & KT_RIDGE) && !isPinned(point) && !(point.tag & KT_NOSURF);
}

// Adds size * axis * axis^T to the upper triangle of a tensor.
void addAlong(Vec3 axis, double size, double* tensor) {
  const std::array along{axis.x, axis.y, axis.z};
  for (int i = 0; i < 3; ++i) {
    // The entries run xx, xy, xz, yy, yz, zz: size 4 along the y axis adds 4 to the fourth alone.
    for (int j = i; j < 3; ++j) *tensor++ += size * along[i] * along[j];
  }
}

}  // namespace

namespace zel {

bool startSolutionFile(const char* routine, const OutputFile& out, const ZEL5_Mesh& mesh, int ver, int dim,
                       FieldList fields, int& end) {
  if (!out.checkOpen()) return false;
  announceOpened(out.name(), mesh.params.verbosity);
  if (out.isBinary()) {
    medit::writeBinaryHeader(out, ver, dim);
  } else {
    out.text(medit::kVersion.text, "\n ", ver, "\n\n", medit::kDimension.text, "\n ", dim);
  }
  end = medit::kHeaderBytes;
  // This head is written even when no field lies on the vertices, with a field count of 0.
  const Block block{medit::kSolAtVertices, ZEL5_Vertex, countOf(usedPoints(mesh)), fields.countOn(ZEL5_Vertex)};
  return writeBlockHead(out, block, fields, ver, end) || medit::reportTooLarge(routine, out);
}

int FieldList::countOn(int entity) const {
  return static_cast<int>(std::count_if(entities, entities + count, [&](int e) { return carrierOf(e) == entity; }));
}

// An empty mesh passes before the table is looked at, so it needs no values.
bool checkValuesReach(const char* routine, const ZEL5_Sol& sol, int last) {
  if (last == 0 || tableLength(sol.values) >= valuesLength(sol, last)) return true;
  reportError(routine, "a solution does not have values for all %d entities of the mesh.\n", last);
  return false;
}

}  // namespace zel

// On failure *file is null, though *binary is still set. On success the caller takes over the open
// file.
int ZEL5_openSolAndWriteHeader(const ZEL5_Mesh* mesh, const char* name, FILE** file, int ver, int* binary, int* end,
                               int /*np*/, int dim, int nfields, const int* entities, const int* types,
                               const int* sizes) {
  OutputFile out(openSolutionToWrite(name));
  const bool started = startSolutionFile(__func__, out, *mesh, ver, dim, {nfields, entities, types, sizes}, *end);
  *binary = out.isBinary();
  *file = started ? out.release() : nullptr;
  return started;
}

// The given count is written unchecked against entities, while types and length come from the
// entries equal to ZEL5_Triangle, so the two must agree.
int ZEL5_writeSolAtTrianglesHeader(const ZEL5_Mesh* mesh, FILE* file, int ver, int binary, int* end, int nfields,
                                   int count, const int* entities, const int* types, const int* sizes) {
  const Block block{medit::kSolAtTriangles, ZEL5_Triangle, countOf(usedTrias(*mesh)), count};
  return writeBlockHead(Writer(file, binary), block, {nfields, entities, types, sizes}, ver, *end);
}

int ZEL5_writeSolAtTetrahedraHeader(const ZEL5_Mesh* mesh, FILE* file, int ver, int binary, int* end, int nfields,
                                    int count, const int* entities, const int* types, const int* sizes) {
  const Block block{medit::kSolAtTetrahedra, ZEL5_Tetrahedron, countOf(usedTetras(*mesh)), count};
  return writeBlockHead(Writer(file, binary), block, {nfields, entities, types, sizes}, ver, *end);
}

void ZEL5_writeVertexSolDouble(const ZEL5_Mesh* mesh, const ZEL5_Sol* sol, FILE* file, int binary, int k, int metric) {
  if (!medit::isSpatialSize(sol->size)) return;
  std::array<double, 6> buffer{};
  const std::span values(buffer.data(), sol->size);
  if (metric && sol->size == 6) {
    ZEL5_metricToSaveAtPoint(mesh, sol, k, values.data());
  } else {
    std::copy_n(valuesAt(*sol, k), sol->size, values.data());
  }
  // The reordering works on the copy in buffer, so the solution in memory keeps its own order.
  medit::exchangeTensorOrder(values);
  Writer(file, binary).add(values);
}

void ZEL5_metricToSaveAtPoint(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, int k, double* out) {
  const ZEL5_MeshPoint& point = mesh->points[k];
  const double* values = valuesAt(*met, k);
  if (!holdsRidgeSizes(*mesh, point)) {
    std::copy_n(values, met->size, out);
    return;
  }
  // With tangent x and normal z the second axis is y, so values 4, 9, any, 1 give the tensor 4, 0,
  // 0, 9, 0, 1. The third value is not used.
  std::fill_n(out, met->size, 0.0);
  if (mesh->nBdyPoints == 0) return;
  const Vec3 tangent = toVec3(point.n), normal = toVec3(mesh->bdyPoints[point.extra].n1);
  addAlong(tangent, values[0], out);
  addAlong(cross(normal, tangent), values[1], out);
  addAlong(normal, values[3], out);
}
