/*
 * Parses the text lines that precede the records of a field. The string, real and integer tags
 * must be consumed in that order, since each group starts with its own count. The header filled
 * here gives the size and number of the records that follow.
 */
#include "common/io/gmsh_format.h"

#include <algorithm>

#include "common/core/names.h"
#include "common/io/file.h"

namespace zel::gmsh {
namespace {

// The text between the quotes, or else the first word.
std::string_view nameIn(std::string_view line) {
  // A line of blanks alone gives npos, which min cuts to the size: remove_prefix must not pass the
  // end.
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  const bool isQuoted = line.starts_with('"');
  if (isQuoted) line.remove_prefix(1);
  return line.substr(0, line.find_first_of(isQuoted ? "\"\r" : " \t\r"));
}

bool readStringTags(RecordReader& in, FieldHeader& header) {
  int count = 0;
  if (!in.readText(count) || !in.checkCount(count)) return false;
  in.finishLine();
  for (int tag = 0; tag < count; ++tag) {
    const std::string_view line = in.line();
    if (in.atEnd() || in.hasFailed()) return reportFailedRead();
    if (tag > 0) continue;
    // At most 127 characters are copied, so the zeroed array keeps its terminator.
    const std::string_view name = nameIn(line).substr(0, header.name.size() - 1);
    header.isMetric = contains(name, kMetricMark);
    std::ranges::copy(upToFirst(name, kMetricMark), header.name.data());
  }
  return true;
}

template <class Number>
bool skipTags(RecordReader& in, int count) {
  for (Number ignored = 0; count > 0; --count) {
    if (!in.readText(ignored)) return false;
  }
  return true;
}

}  // namespace

bool readFieldHeader(RecordReader& in, FieldHeader& header) {
  in.enter(kNodeData);
  int realTags = 0;
  if (!readStringTags(in, header) || !in.readText(realTags) || !in.checkCount(realTags)) return false;
  if (!skipTags<double>(in, realTags) || !in.readText(header.integerTags)) return false;
  // Too few tags still give true, with components and nodes left as they were; the caller has to
  // check integerTags.
  if (header.integerTags < kLeastIntegerTags) return true;
  if (!skipTags<int>(in, 1) || !in.readText(header.components) || !in.readText(header.nodes)) return false;
  if (!skipTags<int>(in, header.integerTags - kLeastIntegerTags)) return false;
  if (in.encoding.binary) in.finishLine();
  return true;
}

}  // namespace zel::gmsh
