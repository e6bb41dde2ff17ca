// The first pass over a Medit mesh file: where its sections are, and how many records they hold.
#pragma once

#include "common/io/medit_format.h"

namespace zel::medit {

struct Section {
  Keyword keyword;
  RecordShape shape;
  int count = 0;
  long position = 0;  // of the first record
};

struct Survey {
  int version;
  Section vertices{kVertices, {.ints = 1, .reals = 2}};
  Section edges{kEdges, {.ints = 3}};
  Section trias{kTriangles, {.ints = 4}};
  Section quads{kQuadrilaterals, {.ints = 5}};
  Section corners{kCorners, {.ints = 1}};
  Section requiredVertices{kRequiredVertices, {.ints = 1}};
  Section requiredEdges{kRequiredEdges, {.ints = 1}};
  Section requiredTrias{kRequiredTriangles, {.ints = 1}};
  Section requiredQuads{kRequiredQuadrilaterals, {.ints = 1}};
};

// Also completes the reader's encoding. The version tells the precision of binary reals only: text numbers are read in
// full. A text file that states no version keeps the mesh's.
[[nodiscard]] std::optional<Survey> surveyMesh(RecordReader& in, const ZEL5_Mesh& mesh);

}  // namespace zel::medit
