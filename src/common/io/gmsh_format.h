// Gmsh 2.2 files. Keywords, counts and the tags of node data are text lines in both forms; only records are binary.
#pragma once

#include <array>

#include "common/io/record_reader.h"

namespace zel::gmsh {

constexpr const char* kNodes = "$Nodes";
constexpr const char* kElements = "$Elements";
constexpr const char* kNodeData = "$NodeData";

constexpr const char* kTextExtension = ".msh";
constexpr const char* kBinaryExtension = ".mshb";

// In the name of a field, it marks a symmetric tensor.
constexpr const char* kMetricMark = ":metric";

enum ElementType { kEdge = 1, kTriangle = 2, kQuadrilateral = 3, kTetrahedron = 4, kPrism = 6, kPoint = 15 };

constexpr int kMostElementNodes = 6;

// 0 for a type that is not supported.
constexpr int nodeCountOf(int type) {
  switch (type) {
    case kPoint: return 1;
    case kEdge: return 2;
    case kTriangle: return 3;
    case kQuadrilateral:
    case kTetrahedron: return 4;
    case kPrism: return 6;
    default: return 0;
  }
}

// Triangles (9; 20 to 25) and quadrilaterals (10, 16) of higher order, which the reader passes over.
constexpr bool isHigherOrderFace(int type) {
  return type == 9 || type == 10 || type == 16 || (type >= 20 && type <= 25);
}

// The first tag of an element is its reference.
constexpr int kLeastElementTags = 2;
// A field's integer tags start with the time step, the number of components and the number of nodes.
constexpr int kLeastIntegerTags = 3;

// Every tensor is stored as a 3 by 3 matrix, row by row.
constexpr int kTensorComponents = 9;
using Components = std::array<double, kTensorComponents>;

// What precedes the records of a field.
struct FieldHeader {
  std::array<char, 128> name{};
  bool isMetric = false;
  int integerTags = 0;
  int components = 0, nodes = 0;  // read only if there are enough integer tags
};

// Reads from the keyword's line up to the first record.
[[nodiscard]] bool readFieldHeader(RecordReader& in, FieldHeader& header);

}  // namespace zel::gmsh
