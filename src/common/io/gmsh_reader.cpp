// The second pass over a Gmsh file.
#include "common/io/gmsh_reader.h"

#include <utility>

#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/io/file.h"
#include "common/io/gmsh_elements.h"
#include "common/io/gmsh_format.h"
#include "common/io/loaded_mesh.h"
#include "common/io/solution_input.h"
#include "zel2d/common/names.h"

using namespace zel;

namespace {

// The type of a tensor that is stored in full. It has no name in ZEL5_SolType.
constexpr int kFullTensor = 4;

// Reads one record for each node, in any order; readRest(ip) reads what follows the node's number.
template <class ReadRest>
bool readNodeRecords(RecordReader& in, const char* section, int count, ReadRest readRest) {
  // One slot more than count, so that the number count itself is a valid index.
  const Scratch<bool> seen = makeScratch<bool>(count + size_t{1});
  return seen && in.readEntries(section, count, [&](int) {
    int ip = 0;
    if (!in.readIndex(ip, "node", count)) return false;
    // The exchange tests and marks the node in one step, so a second record is refused before it
    // can overwrite the first.
    return std::exchange(seen[ip], true) ? in.refuse("node number %d is repeated", ip) : readRest(ip);
  });
}

bool readNodes(RecordReader& in, ZEL5_Mesh& mesh) {
  return readNodeRecords(in, gmsh::kNodes, mesh.np, [&](int ip) {
    mesh.points[ip] = {};
    // A node starts as removed. ZEL5_checkLoadedMshMesh puts it in use later if an element that it
    // visits has it as a vertex.
    mesh.points[ip].tag = KT_REMOVED;
    return in.readCoordinates(mesh.points[ip].c);
  });
}

// Which components of a field its record keeps.
struct Selection {
  int type;
  int size = 0;
  std::array<int, gmsh::kTensorComponents> components{};
};

// Maps each kept value to its place in the 3 by 3 matrix. In the plane a metric keeps the upper
// triangle, places 0, 1 and 4, and a full tensor keeps 0, 1, 3 and 4. In space a metric keeps 0,
// 1, 2, 4, 5 and 8. A vector of the plane loses its third component.
Selection selectComponents(const gmsh::FieldHeader& header, int dim) {
  if (header.components == 1) return {ZEL5_Scalar, 1};
  if (header.components == 3) return {ZEL5_Vector, dim, {0, 1, 2}};
  Selection kept{header.isMetric ? ZEL5_Tensor : kFullTensor};
  for (int row = 0; row < dim; ++row) {
    for (int column = header.isMetric ? row : 0; column < dim; ++column) {
      kept.components[kept.size++] = 3 * row + column;
    }
  }
  return kept;
}

// The tags come first, because components and nodes have not been read when there are too few.
// Limiting the components to 1, 3 or 9 also keeps a record within the buffer of nine that
// readField fills.
bool checkHeader(const char* routine, const gmsh::FieldHeader& header, const ZEL5_Mesh& mesh) {
  if (header.integerTags < gmsh::kLeastIntegerTags) {
    printErr("   Error: %s: node data: Expected at least 3 tags (%d given).\n", routine, header.integerTags);
    return false;
  }
  if (!checkVertexCount(mesh, header.nodes)) return false;
  if (header.components == 1 || header.components == 3 || header.components == gmsh::kTensorComponents) return true;
  printErr("  ** DATA TYPE IGNORED %d \n", header.components);
  return false;
}

// Whatever values the record had belong to the mesh that the file replaces.
void resetField(ZEL5_Mesh& mesh, ZEL5_Sol& sol) {
  releaseValues(mesh, sol);
  sol.ver = mesh.ver;
  sol.dim = mesh.dim;
  sol.type = ZEL5_Scalar;
}

bool allocateField(ZEL5_Mesh& mesh, ZEL5_Sol& sol, const Selection& kept) {
  resetField(mesh, sol);
  sol.entities = ZEL5_Vertex;
  sol.type = kept.type;
  sol.size = kept.size;
  sol.npmax = mesh.npmax;
  // The length is worked out from the record itself, so size and npmax must be set before this.
  // The table covers npmax points, not just the np that are read.
  const size_t length = valuesLength(sol, sol.npmax);
  if (!allocateTable(mesh, sol.values, length, "initial solution", OnRefusal::exitLineOnStderr)) return false;
  sol.np = sol.npCursor = mesh.np;
  return true;
}

bool readField(RecordReader& in, ZEL5_Mesh& mesh, ZEL5_Sol& sol) {
  gmsh::FieldHeader header;
  if (!gmsh::readFieldHeader(in, header)) return false;
  // A name that cannot be set does not stop the load. The static flag limits the warning to one
  // for the whole process, not one for each file.
  if (static Once once; !ZEL5_Set_inputSolName(&mesh, &sol, header.name.data()) && once.first()) {
    reportWarning(in.routine(), "unable to set solution name for at least 1 solution.\n");
  }
  if (!checkHeader(in.routine(), header, mesh)) return false;
  const Selection kept = selectComponents(header, mesh.dim);
  if (!allocateField(mesh, sol, kept)) return false;
  return readNodeRecords(in, gmsh::kNodeData, mesh.np, [&](int ip) {
    gmsh::Components components{};
    // The whole record is read, even the components that are then dropped, so that the next one
    // starts at the right place.
    if (!in.read(std::span(components).first(header.components))) return false;
    for (int i = 0; i < kept.size; ++i) valuesAt(sol, ip)[i] = components[kept.components[i]];
    return true;
  });
}

}  // namespace

int ZEL5_loadMshMesh_part2(ZEL5_Mesh* mesh, ZEL5_Sol** sol, FILE** inm, long posNodes, long posElts,
                           const long* posNodeData, int bin, int iswp, int nelts, int nsols) {
  // Taking the pointer out of *inm leaves the caller with null instead of a closed file, whichever
  // return is taken.
  const File file(std::exchange(*inm, nullptr));
  RecordReader in(file.get(), __func__, {.binary = bin != 0, .swapped = iswp != 0, .single = mesh->ver <= 1});
  if (!in.moveTo(posNodes) || !readNodes(in, *mesh)) return kUnreadable;
  if (!in.moveTo(posElts) || !gmsh::readElements(in, *mesh, nelts)) return kUnreadable;
  // Orientation needs both coordinates and vertices, so this follows the two sections. The reader
  // has counted the negative references on the way.
  ZEL5_checkLoadedMshMesh(mesh, in.negativeReferences());

  if (!sol || !*sol) return kLoaded;
  // The first record is reset even when nsols is 0, so that it does not keep values of the
  // previous mesh.
  resetField(*mesh, **sol);
  for (int i = 0; i < nsols; ++i) {
    if (!in.moveTo(posNodeData[i]) || !readField(in, *mesh, (*sol)[i])) return kUnreadable;
  }
  return kLoaded;
}
