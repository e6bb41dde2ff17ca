// The first pass over a Gmsh file.
#include "common/core/messages.h"
#include "common/io/file.h"
#include "common/io/gmsh_format.h"
#include "common/io/gmsh_reader.h"

using namespace zel;

namespace {

// Messages of the helpers name the public routine, which __func__ would not give inside them.
constexpr const char* kRoutine = "ZEL5_loadMshMesh_part1";
constexpr int kPositionsAtOnce = 20;

// The number of elements of each type, by its code.
using Census = std::array<int, gmsh::kPoint + 1>;

// Collects the results of the scan apart from the mesh, which is changed only once the whole file
// has been accepted. The version starts as that of the mesh, and so stays if the file has no
// format section.
struct Survey {
  int ver;
  Scratch<long> fieldPositions;
  int nodes = 0, elements = 0, fields = 0;
  long nodePosition = 0, elementPosition = 0;
  Census census{};
  int firstSkippedFace = 0;  // the type of the first triangle or quadrilateral of higher order
};

bool readFormat(RecordReader& in, Survey& survey) {
  in.enter("$MeshFormat");
  if (const std::string_view version = in.word(4); !version.empty() && !version.starts_with("2.2")) {
    reportWarning(kRoutine, "format version (%s) may be not supported. Please, use the format version 2.2.\n",
                  version.data());
  }
  int form = 0, realBytes = 0;
  if (!in.readText(form) || !in.readText(realBytes)) return false;
  // Reals of 4 bytes give version 1, single precision, and those of 8 bytes give version 2, double
  // precision.
  survey.ver = realBytes / 4;
  in.encoding = {.binary = form != 0, .single = survey.ver <= 1};
  if (!in.encoding.binary) return true;
  in.finishLine();
  int one = 0;
  if (!in.read(one)) return false;
  // A binary file holds the integer 1 here. Read in the opposite byte order it is 16777216, so a
  // value other than 1 means that the numbers which follow must be swapped.
  in.encoding.swapped = one != 1;
  return true;
}

bool startRecords(RecordReader& in, const char* section, RecordShape shape, int& count, long& position) {
  in.enter(section);
  if (!in.readText(count) || !in.checkCount(count, shape)) return false;
  if (in.encoding.binary) in.finishLine();
  // Noted after the count and, in binary, after its line end, so that the second pass can move
  // straight to the first record.
  position = in.position();
  return true;
}

// Text records need no skipping: the scan passes over their words.
bool noteNodes(RecordReader& in, Survey& survey) {
  constexpr RecordShape kNode{.ints = 1, .reals = 3};
  if (!startRecords(in, gmsh::kNodes, kNode, survey.nodes, survey.nodePosition)) return false;
  // Binary records must be skipped by size, as their bytes could look like blanks or like a
  // keyword to the scan by words.
  return !in.encoding.binary || in.skipRecords(survey.nodes, kNode);
}

bool makeRoomForPosition(Survey& survey) {
  const size_t bytes = blockBytes(survey.fieldPositions.get());
  // The capacity is taken from the block itself. With longs of 8 bytes and a block of 160, the
  // first 20 positions fit; for the next one 160 < 160 fails, and the block grows to 320 bytes.
  if (survey.fields * sizeof(long) < bytes) return true;
  long* const old = survey.fieldPositions.release();
  auto* const grown = static_cast<long*>(myrealloc(old, bytes + kPositionsAtOnce * sizeof(long), bytes));
  // The owner had to let go before the block could move. If growing fails, it takes the old block
  // back and still frees it.
  survey.fieldPositions.reset(grown ? grown : old);
  if (!grown) reportFailedRealloc();
  return grown != nullptr;
}

bool noteField(RecordReader& in, Survey& survey) {
  if (!makeRoomForPosition(survey)) return false;
  // The position is that of the header, not of the first record, because the second pass reads the
  // header again.
  survey.fieldPositions[survey.fields++] = in.position();
  if (!in.encoding.binary) return true;
  gmsh::FieldHeader header;
  // The number of components sets the size of a record, so it is checked before use. A tensor in
  // double precision takes 4 + 9 * 8 = 76 bytes for each node.
  return gmsh::readFieldHeader(in, header) && in.checkCount(header.components) &&
         in.skipRecords(header.nodes, {.ints = 1, .reals = header.components});
}

bool countTextElements(RecordReader& in, Survey& survey) {
  return in.readEntries(gmsh::kElements, survey.elements, [&](int) {
    int type = 0;
    if (!in.skipInts(1) || !in.read(type)) return false;
    // This test also guards the index: the supported codes end at 15, the last slot of the census.
    if (gmsh::nodeCountOf(type) != 0) {
      ++survey.census[type];
    } else if (survey.firstSkippedFace == 0 && gmsh::isHigherOrderFace(type)) {
      survey.firstSkippedFace = type;
    }
    // Tags and vertices are dropped with the rest of the line, so each element must stand on a
    // line of its own.
    in.finishLine();
    return true;
  });
}

bool noteElements(RecordReader& in, FILE* file, Survey& survey) {
  in.enter(gmsh::kElements);
  // The count serves as the flag, so an earlier section of 0 elements does not make this one a
  // second.
  if (survey.elements != 0) return in.refuse("the file has a second such section");
  if (!startRecords(in, gmsh::kElements, {.ints = 2}, survey.elements, survey.elementPosition)) return false;
  if (!in.encoding.binary) return countTextElements(in, survey);
  Census& n = survey.census;
  // Binary elements have no lines to scan. The counting moves through the same FILE, and the scan
  // by words goes on after the last block.
  return ZEL5_countBinaryElts(&file, survey.elements, in.encoding.swapped, &n[gmsh::kPoint], &n[gmsh::kEdge],
                              &n[gmsh::kTriangle], &n[gmsh::kQuadrilateral], &n[gmsh::kTetrahedron],
                              &n[gmsh::kPrism]) == kLoaded;
}

// Other words that start with a dollar sign, such as those that end a section, give true and are
// passed over. No keyword here is the start of another, so the order of the tests does not matter.
bool takeKeyword(RecordReader& in, FILE* file, std::string_view word, Survey& survey) {
  if (word.starts_with("$MeshFormat")) return readFormat(in, survey);
  if (word.starts_with(gmsh::kNodes)) return noteNodes(in, survey);
  if (word.starts_with(gmsh::kNodeData)) return noteField(in, survey);
  return !word.starts_with(gmsh::kElements) || noteElements(in, file, survey);
}

// Were all faces passed over, the mesh would load as bare points, and a run would mesh them afresh.
bool checkFacesKept(const Survey& survey) {
  const Census& n = survey.census;
  const int kept = n[gmsh::kTriangle] + n[gmsh::kQuadrilateral] + n[gmsh::kTetrahedron] + n[gmsh::kPrism];
  // One supported face or volume is enough to accept the file; edges and points do not count. Only
  // the count of text elements sets firstSkippedFace, so a binary file is not refused here.
  if (survey.firstSkippedFace == 0 || kept != 0) return true;
  reportError(kRoutine,
              "the triangles and quadrilaterals are all of types that are not read, such as type %d. Give triangles "
              "of 3 nodes or quadrilaterals of 4.\n",
              survey.firstSkippedFace);
  return false;
}

bool surveyFile(RecordReader& in, FILE* file, Survey& survey) {
  // Sections are taken as they come, but the format section has to precede binary ones, since it
  // sets the encoding by which they are skipped. An empty word ends the loop, and checkEnd then
  // tells whether that was a proper end.
  for (auto word = in.word(); !word.empty(); word = in.word()) {
    if (word.front() == '$' && !takeKeyword(in, file, word, survey)) return false;
  }
  if (!in.checkEnd()) return false;
  if (survey.nodes == 0) {
    printErr("  ** MISSING DATA.\n     Check that your mesh contains points and elements.\n     Exit program.\n");
    return false;
  }
  return checkFacesKept(survey);
}

void storeCounts(const Survey& survey, ZEL5_Mesh& mesh) {
  mesh.ver = survey.ver;
  mesh.np = mesh.npCursor = survey.nodes;
  mesh.na = mesh.naCursor = survey.census[gmsh::kEdge];
  mesh.nt = mesh.ntCursor = survey.census[gmsh::kTriangle];
  mesh.ne = mesh.neCursor = survey.census[gmsh::kTetrahedron];
  mesh.nq = survey.census[gmsh::kQuadrilateral];
  mesh.npr = survey.census[gmsh::kPrism];
}

// Reads what follows the type of a binary block, which may hold so many elements at most.
bool skipBlock(RecordReader& in, int type, int most, int& count) {
  int tags = 0;
  if (!in.read(count) || !in.read(tags) || !in.checkCount(count) || !in.checkCount(tags)) return false;
  // Keeps the running count from passing the announced total, so that the caller's loop ends
  // exactly on it.
  if (count > most) return in.refuse("a block has %d elements where %d are left", count, most);
  // An element has its number, its tags and its vertices: 100 triangles with 2 tags take 100 * (1
  // + 2 + 3) = 600 integers. The product is formed in 64 bits, as it could overflow an int.
  return in.skipInts(count * (int64_t{1} + tags + gmsh::nodeCountOf(type)));
}

}  // namespace

int ZEL5_countBinaryElts(FILE** inm, int nelts, int iswp, int* npoint, int* na, int* nt, int* nq, int* ne, int* npr) {
  RecordReader in(*inm, __func__, {.binary = true, .swapped = iswp != 0});
  // Counts are gathered here and added to the caller's counters at the end, so a failure leaves
  // those as they were.
  Census census{};
  for (int counted = 0; counted < nelts;) {
    in.enter(gmsh::kElements, counted + 1);
    int type = 0, count = 0;
    if (!in.read(type)) return kUnreadable;
    if (gmsh::nodeCountOf(type) != 0) {
      if (!skipBlock(in, type, nelts - counted, count)) return kUnreadable;
      census[type] += count;
      counted += count;
    } else if (static Once once; once.first()) {
      reportWarning(__func__, "unexpected type of element (%d) for at least 1 element (%d).\n", type, counted);
    }
  }
  *npoint += census[gmsh::kPoint];
  *na += census[gmsh::kEdge];
  *nt += census[gmsh::kTriangle];
  *nq += census[gmsh::kQuadrilateral];
  *ne += census[gmsh::kTetrahedron];
  *npr += census[gmsh::kPrism];
  return kLoaded;
}

int ZEL5_loadMshMesh_part1(ZEL5_Mesh* mesh, const char* name, FILE** inm, long* posNodes, long* posElts,
                           long** posNodeData, int* bin, int* iswp, int* nelts, int* nsols) {
  *inm = nullptr;
  *posNodeData = nullptr;
  *posNodes = *posElts = *bin = *iswp = *nelts = *nsols = 0;
  Survey survey{.ver = mesh->ver, .fieldPositions = makeScratch<long>(kPositionsAtOnce)};
  if (!survey.fieldPositions) return kUnreadable;
  // The extension only serves to find the file. Whether it is binary is decided by its format
  // section.
  NamedFile opened = openEitherForm(Access::read, name, gmsh::kTextExtension, gmsh::kBinaryExtension);
  if (!opened.file) return opened.failure();
  announceOpened(opened.name.get(), mesh->params.verbosity);

  RecordReader in(opened.file.get(), kRoutine);
  // Until they are released below, the file and the positions belong to local owners, so this
  // return gives both up.
  if (!surveyFile(in, opened.file.get(), survey)) return kUnreadable;
  storeCounts(survey, *mesh);
  *inm = opened.file.release();
  *posNodes = survey.nodePosition;
  *posElts = survey.elementPosition;
  *posNodeData = survey.fieldPositions.release();
  *bin = in.encoding.binary;
  *iswp = in.encoding.swapped;
  *nelts = survey.elements;
  *nsols = survey.fields;
  return kLoaded;
}
