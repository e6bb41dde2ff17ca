// What Medit meshes and solutions share. A text file is a sequence of keywords, each followed by its numbers. A binary
// file holds the word 1 in its byte order and a version, then blocks: a code, the position of the next block, numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "common/io/output_file.h"
#include "common/io/record_reader.h"
#include "zel2d/types.h"

namespace zel::medit {

struct Keyword {
  const char* text;
  int code;
};

constexpr Keyword kVersion{"MeshVersionFormatted", 0};
constexpr Keyword kDimension{"Dimension", 3};
constexpr Keyword kVertices{"Vertices", 4};
constexpr Keyword kEdges{"Edges", 5};
constexpr Keyword kTriangles{"Triangles", 6};
constexpr Keyword kQuadrilaterals{"Quadrilaterals", 7};
constexpr Keyword kCorners{"Corners", 13};
constexpr Keyword kRequiredVertices{"RequiredVertices", 15};
constexpr Keyword kRequiredEdges{"RequiredEdges", 16};
constexpr Keyword kRequiredTriangles{"RequiredTriangles", 17};
constexpr Keyword kRequiredQuadrilaterals{"RequiredQuadrilaterals", 18};
constexpr Keyword kEnd{"End", 54};
constexpr Keyword kSolAtVertices{"SolAtVertices", 62};
constexpr Keyword kSolAtTriangles{"SolAtTriangles", 64};
constexpr Keyword kSolAtTetrahedra{"SolAtTetrahedra", 66};

constexpr int kSinglePrecision = 1;
constexpr int kDoublePrecision = 2;

// The dimension of the files that the mesh's parameters ask for.
inline int inputDimension(const ZEL5_Mesh& mesh) {
  return mesh.params.medit3d == 2 || mesh.params.medit3d == 3 ? 3 : 2;
}
inline int outputDimension(const ZEL5_Mesh& mesh) {
  return mesh.params.medit3d == 1 || mesh.params.medit3d == 2 ? 3 : 2;
}

// Whether so many values make a scalar, a vector or a symmetric tensor of space.
constexpr bool isSpatialSize(int size) { return size == 1 || size == 3 || size == 6; }

// How many values a scalar, a vector or a symmetric tensor of the plane takes in space; 0 for any other size.
constexpr int spatialSizeOf(int planarSize) {
  return planarSize == 1 ? 1 : planarSize == 2 ? 3 : planarSize == 3 ? 6 : 0;
}

// A file has m22 before m13, and memory m13 before m22. Values that are no tensor of space stay as they are.
inline void exchangeTensorOrder(std::span<double> values) {
  if (values.size() == 6) std::swap(values[2], values[3]);
}

// Reading

// Keywords are whole words: "VerticesOnGeometricVertices" is no "Vertices".
inline bool isKeyword(std::string_view word, Keyword keyword) { return word == keyword.text; }

// The next word of a text file; empty at "End" and at the end of the file.
std::string_view nextKeyword(RecordReader& in);

// Takes the byte order from the first word of a binary file. False, after "BAD FILE ENCODING", when it tells none.
bool adoptByteOrder(RecordReader& in, int firstWord);

// The version of a binary file, which tells the precision of its reals. Any but 1 and 2 is refused with a message that
// names it.
[[nodiscard]] bool readVersion(RecordReader& in, int& version);

// The code of the next block; none at the last block and at the end of the file.
std::optional<int> nextBlock(RecordReader& in);

// The position of the next block, which must lie ahead.
[[nodiscard]] bool readBlockEnd(RecordReader& in, int& end);
[[nodiscard]] bool skipBlock(RecordReader& in);

// The content of a dimension block, whose end position is of no use.
[[nodiscard]] bool readDimension(RecordReader& in, int& dim);

// Writing

// Where the first block after the dimension starts.
constexpr int kHeaderBytes = 20;

void writeBinaryHeader(const Writer& out, int version, int dim);

// Writes the keyword; or the code and the end of a block with so many bytes of content, moving end from the block's
// start to there. False when that position does not fit in its 32 bits.
[[nodiscard]] bool startSection(const Writer& out, Keyword keyword, int& end, int64_t contentBytes);

// What a writer does after that failure. Always false.
bool reportTooLarge(const char* routine, const OutputFile& out);

}  // namespace zel::medit
