/*
 * Scans a mesh file once and notes the record count and start of each section that the reader
 * handles, without reading the records. A text file is searched word by word for keywords, while a
 * binary one is crossed from block to block by the end positions it stores. Both ways look a
 * section up with findSection and fill it in with noteSection, so they yield the same Survey.
 */
#include "2d/io/medit_survey.h"

#include "common/core/messages.h"

namespace zel::medit {
namespace {

// The caller's test compares either a word or a block code. The result points into survey, so
// writing through it updates the survey; null means a section that is not recorded.
template <class Matches>
Section* findSection(Survey& survey, Matches matches) {
  for (Section* section :
       {&survey.vertices, &survey.edges, &survey.trias, &survey.quads, &survey.corners, &survey.requiredVertices,
        &survey.requiredEdges, &survey.requiredTrias, &survey.requiredQuads}) {
    if (matches(section->keyword)) return section;
  }
  return nullptr;
}

bool noteSection(RecordReader& in, Section& section) {
  in.enter(section.keyword.text);
  if (!in.read(section.count) || !in.checkCount(section.count, section.shape)) return false;
  // Taken after the count has been read, so that it points at the first record.
  section.position = in.position();
  return true;
}

bool checkTextDimension(RecordReader& in, int expected) {
  int dim = 0;
  if (!readDimension(in, dim)) return false;
  if (dim == expected) return true;
  expected == 3 ? printOut("WRONG USE OF 3dMedit option \n") : printOut("BAD DIMENSION : %d\n", dim);
  return false;
}

bool takeKeyword(RecordReader& in, std::string_view word, int dim, Survey& survey) {
  if (isKeyword(word, kVersion)) {
    in.enter(kVersion.text);
    return in.read(survey.version);
  }
  if (isKeyword(word, kDimension)) return checkTextDimension(in, dim);
  Section* section = findSection(survey, [&](Keyword keyword) { return isKeyword(word, keyword); });
  // An unknown word is no error. A keyword that comes again overwrites what was noted, so in text
  // the last section of a kind counts.
  return !section || noteSection(in, *section);
}

bool surveyText(RecordReader& in, int dim, Survey& survey) {
  in.allowComments();
  for (auto word = nextKeyword(in); !word.empty(); word = nextKeyword(in)) {
    // In ASCII the digits, signs and the point all come before 'A', so one comparison spares
    // numbers the keyword search.
    const bool mayBeKeyword = word.front() >= 'A';  // nearly all words are numbers
    if (mayBeKeyword && !takeKeyword(in, word, dim, survey)) return false;
  }
  return true;
}

bool checkBinaryDimension(RecordReader& in) {
  int dim = 0;
  if (!readDimension(in, dim)) return false;
  if (dim != 2) printOut("BAD MESH DIMENSION : %d\n", dim);
  return dim == 2;
}

// Of several blocks of one kind the first that is not empty counts; of required elements, the last.
bool takeBlock(RecordReader& in, int code, Survey& survey) {
  Section* section = findSection(survey, [&](Keyword keyword) { return keyword.code == code; });
  const bool lastCounts = section == &survey.requiredTrias || section == &survey.requiredQuads;
  if (!section || (section->count != 0 && !lastCounts)) return skipBlock(in);
  in.enter(section->keyword.text);
  int end = 0;
  return readBlockEnd(in, end) && noteSection(in, *section) && in.moveTo(end);
}

bool surveyBinary(RecordReader& in, Survey& survey) {
  int firstWord = 0;
  if (!in.read(firstWord)) return false;
  // Must precede all other reads, since every later integer depends on the byte order.
  adoptByteOrder(in, firstWord);
  if (!readVersion(in, survey.version)) return false;
  in.encoding.single = survey.version < kDoublePrecision;
  bool hasDimension = false;
  while (const auto code = nextBlock(in)) {
    // Only the first dimension block is checked. A later one goes to takeBlock, which finds no
    // section for it and skips it.
    const bool isDimension = code == kDimension.code && !std::exchange(hasDimension, true);
    if (!(isDimension ? checkBinaryDimension(in) : takeBlock(in, *code, survey))) return false;
  }
  return true;
}

}  // namespace

std::optional<Survey> surveyMesh(RecordReader& in, const ZEL5_Mesh& mesh) {
  Survey survey{.version = mesh.ver};
  const bool scanned = in.encoding.binary ? surveyBinary(in, survey) : surveyText(in, inputDimension(mesh), survey);
  // The loops stop as soon as no further keyword or block comes; this confirms that the file
  // really ended there.
  if (!scanned || !in.checkEnd()) return std::nullopt;
  return survey;
}

}  // namespace zel::medit
