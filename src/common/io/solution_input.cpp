/*
 * Reads the header of a solution file, then its values vertex by vertex. ZEL5_openSolAndReadHeader
 * tries the text or binary form and hands the open file to the caller, together with the encoding,
 * the counts, the field types and the position of the first value. The caller gives file and
 * encoding back to the functions that read one vertex, each of which continues where the stream
 * stands. The rest checks that the fields suit the mesh, prints what was found, and keeps the
 * array of solutions in step with nsols.
 */
#include "common/io/solution_input.h"

#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/io/medit_format.h"
#include "common/io/solution_names.h"
#include "zel2d/common/files.h"

using namespace zel;

namespace {

// What the header readers collect. It holds the types until the header has been read in full, so a
// failure on the way passes nothing to the caller. ver stays 0 for a text file, whose version is
// passed over.
struct Header {
  int ver = 0, dim = 0, np = 0, nfields = 0;
  Scratch<int> types;
  long position = 0;
};

// The dimension is stored even when it is refused, and the message names it.
bool checkDimension(RecordReader& in, int expected, Header& header) {
  if (!medit::readDimension(in, header.dim)) return false;
  if (header.dim == expected) return true;
  printErr("BAD SOL DIMENSION: %d\n", header.dim);
  if (in.encoding.binary) printExitProgram();
  return false;
}

bool readFieldList(RecordReader& in, Header& header) {
  in.enter(medit::kSolAtVertices.text);
  // The size of a record depends on the types, which are not read yet, so this tests only the sign
  // of the count.
  if (!in.read(header.np) || !in.checkCount(header.np)) return false;
  // The bound comes before the allocation, so a false count cannot ask for more types than the
  // file can hold. In a text file of 1000 bytes, 500 types pass and 501 do not.
  if (!in.read(header.nfields) || !in.checkCount(header.nfields, {.ints = 1})) return false;
  header.types = makeScratch<int>(header.nfields);
  if (!header.types) return false;
  for (int& type : std::span(header.types.get(), header.nfields)) {
    if (!in.read(type)) return false;
  }
  // The stream now stands behind the last type, where the values of vertex 1 begin.
  header.position = in.position();
  return true;
}

// Words that match neither keyword, numbers included, are passed over one by one. The search stops
// at SolAtVertices, so a dimension that follows it is not checked. A file without that keyword
// still succeeds, with np and position at 0.
bool readTextHeader(RecordReader& in, int meshDim, Header& header) {
  for (auto word = medit::nextKeyword(in); !word.empty(); word = medit::nextKeyword(in)) {
    if (medit::isKeyword(word, medit::kSolAtVertices)) return readFieldList(in, header);
    if (medit::isKeyword(word, medit::kDimension) && !checkDimension(in, meshDim, header)) return false;
  }
  return in.checkEnd();
}

bool readBinaryHeader(RecordReader& in, int meshDim, Header& header) {
  int firstWord = 0;
  // The byte order must be known before the version is read, as the version is the first number
  // that may need swapping.
  if (!in.read(firstWord) || !medit::adoptByteOrder(in, firstWord) || !medit::readVersion(in, header.ver)) return false;
  while (const auto code = medit::nextBlock(in)) {
    // The skipped int is the position of the next block, which nextBlock leaves unread.
    // readDimension and skipBlock in the line below take it themselves.
    if (code == medit::kSolAtVertices.code) return in.skipInts(1) && readFieldList(in, header);
    if (!(code == medit::kDimension.code ? checkDimension(in, meshDim, header) : medit::skipBlock(in))) return false;
  }
  return in.checkEnd();
}

// Decides whether a field can serve the mesh. With lag other than -1 it must be a vector;
// otherwise it must be a scalar or a tensor. A field that names no entity counts as one on
// vertices.
bool acceptsField(const ZEL5_Mesh& mesh, int type, int entities) {
  if (entities != ZEL5_Noentity && entities != ZEL5_Vertex) {
    printErr("  ## Error: %s: Metric should apply on vertices.\n", __FILE__);
    printErr(" If your input file is at a non Medit file format, please ensure to remove non metric fields from your");
    printErr(" file and that the metric field contains the \":metric\" string.\n");
    return false;
  }
  if (mesh.params.lag != -1) {
    if (type != ZEL5_Vector) printErr("  ** MISMATCH DATA TYPE FOR LAGRANGIAN MODE %d \n", type);
    return type == ZEL5_Vector;
  }
  if (type == ZEL5_Scalar || type == ZEL5_Tensor) return true;
  printErr("  ** DATA TYPE IGNORED %d \n", type);
  printErr("  ## Error: %s: if your input file is at a non Medit file format,", __FILE__);
  printErr(" please ensure that the metric field contains the \":metric\" string.\n");
  return false;
}

// Reads the values of vertex k into their place in the solution. For a size other than 1, 3 or 6
// it reports success without reading, so the stream does not move. Six values arrive as m11 m12
// m22 m13 m23 m33, and exchanging the third and fourth gives the order in memory.
int readSpatialValues(const char* routine, ZEL5_Sol& sol, FILE* file, Encoding encoding, int k) {
  if (!medit::isSpatialSize(sol.size)) return kLoaded;
  const std::span values(valuesAt(sol, k), sol.size);
  const int result = readVertexValues(routine, file, encoding, k, values);
  medit::exchangeTensorOrder(values);
  return result;
}

const char* typeWord(const ZEL5_Sol& sol) {
  return sol.type == ZEL5_Scalar ? "SCALAR" : sol.type == ZEL5_Vector ? "VECTOR" : "TENSOR";
}

}  // namespace

// All results are cleared first, so after a failure the pointers are null and the numbers 0. After
// success the caller owns both the file and the types.
int ZEL5_openSolAndReadHeader(const char* name, int meshDim, FILE** file, int* ver, int* binary, int* swap, int* np,
                              int* dim, int* nfields, int** types, long* position, int verbosity) {
  *file = nullptr;
  *types = nullptr;
  *position = *ver = *binary = *swap = *np = *dim = *nfields = 0;
  NamedFile opened = openSolutionToRead(name);
  if (!opened.file) {
    // A missing file is announced only if there is a name to show and verbosity is not negative.
    if (opened.name && verbosity >= 0) printErr("  ** %s  NOT FOUND. USE DEFAULT METRIC.\n", opened.name.get());
    return opened.failure();
  }
  announceOpened(opened.name.get(), verbosity);

  // Only the binary flag is known at this point; the byte order is found while the header is read
  // and is taken from in.encoding afterwards.
  RecordReader in(opened.file.get(), __func__, {.binary = opened.binary});
  Header header;
  const auto readHeader = opened.binary ? readBinaryHeader : readTextHeader;
  // Until the release below, opened still owns the file and header the types, so this return
  // leaves neither behind.
  if (!readHeader(in, meshDim, header)) return kUnreadable;
  *file = opened.file.release();
  *ver = header.ver;
  *binary = opened.binary;
  *swap = in.encoding.swapped;
  *np = header.np;
  *dim = header.dim;
  *nfields = header.nfields;
  *types = header.types.release();
  *position = header.position;
  return kLoaded;
}

// A refusal also closes the file, so the caller must not use or close it afterwards. On success it
// stays open for the values.
int ZEL5_checkMetricType(const ZEL5_Mesh* mesh, const int* type, const int* entities, FILE* file) {
  if (acceptsField(*mesh, *type, *entities)) return kLoaded;
  if (file) std::fclose(file);
  return kUnreadable;
}

// Reals are taken in single precision, in text files as well, and widened to the doubles of the
// solution.
int ZEL5_readVertexSolFloat(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k) {
  return readSpatialValues(__func__, *sol, file, {binary != 0, swap != 0, true}, k);
}

int ZEL5_readVertexSolDouble(ZEL5_Sol* sol, FILE* file, int binary, int swap, int k) {
  return readSpatialValues(__func__, *sol, file, {binary != 0, swap != 0, false}, k);
}

void ZEL5_printSolInfo(const ZEL5_Mesh* mesh, const ZEL5_Sol* sol) {
  if (loudness(*mesh) > 3) printOut("     NUMBER OF %s VALUES %8d\n", typeWord(*sol), sol->np);
}

// sols points to the array itself, whose length is nsols, so the two must agree.
void ZEL5_printSolsInfo(const ZEL5_Mesh* mesh, ZEL5_Sol* const* sols) {
  if (loudness(*mesh) <= 3) return;
  printOut("     NUMBER OF SOLUTIONS PER ENTITY %8d\n", mesh->nsols);
  printOut("     TYPE OF SOLUTIONS:\n          ");
  for (const ZEL5_Sol& sol : std::span(*sols, mesh->nsols)) printOut(" %s", typeWord(sol));
  printOut("\n");
}

namespace zel {

// A new reader for each vertex costs no input, because a scanner holds nothing back from the
// stream. k serves only the error messages and does not move the file, so vertices must be read in
// file order.
int readVertexValues(const char* routine, FILE* file, Encoding encoding, int k, std::span<double> values) {
  RecordReader in(file, routine, encoding);
  in.enter(medit::kSolAtVertices.text, k);
  return in.read(values) ? kLoaded : kUnreadable;
}

bool checkVertexCount(const ZEL5_Mesh& mesh, int count) {
  if (count == mesh.np) return true;
  printErr("  ** MISMATCHES DATA: THE NUMBER OF VERTICES IN THE MESH (%d) DIFFERS FROM", mesh.np);
  printErr(" THE NUMBER OF VERTICES IN THE SOLUTION (%d) \n", count);
  return false;
}

void reportSeveralSolutions(int count) { printErr("Error: SEVERAL SOLUTIONS FOUND (%d)\n", count); }

// nsols is the length that others, such as ZEL5_printSolsInfo, use to walk the array, so it must
// not outlive it.
void dropSolutionArray(ZEL5_Mesh& mesh, ZEL5_Sol*& array) {
  ZEL5_freeSolutionArray(&mesh, &array);
  mesh.nsols = 0;
}

// The old array is gone before the new one is asked for. If the allocation is refused, nsols stays
// 0; it takes the new count only once the array exists.
bool renewSolutionArray(ZEL5_Mesh& mesh, ZEL5_Sol*& array, int count) {
  dropSolutionArray(mesh, array);
  if (!allocateTable(mesh, array, count, "solutions array", OnRefusal::exitLine)) return false;
  mesh.nsols = count;
  return true;
}

}  // namespace zel
