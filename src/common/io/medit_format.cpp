/*
 * Holds the steps shared by reading and writing Medit files. A binary file is a chain of blocks,
 * each with a code, the position where it ends, and its contents, so a reader can jump over what
 * it does not use. The byte order must be adopted first, since the later reads depend on it.
 */
#include "common/io/medit_format.h"

#include "common/core/messages.h"
#include "zel2d/common/files.h"

namespace zel::medit {
namespace {

constexpr int kByteOrderMark = 1;

}  // namespace

std::string_view nextKeyword(RecordReader& in) {
  const std::string_view word = in.word();
  // The end keyword becomes an empty word, so callers need a single test to stop.
  return isKeyword(word, kEnd) ? "" : word;
}

bool adoptByteOrder(RecordReader& in, int firstWord) {
  // A 1 in the opposite byte order reads as 16777216, which is what swapping 1 gives.
  in.encoding.swapped = firstWord == ZEL5_swapInt(kByteOrderMark);
  if (firstWord == kByteOrderMark || in.encoding.swapped) return true;
  printOut("BAD FILE ENCODING\n");
  return false;
}

bool readVersion(RecordReader& in, int& version) {
  if (!in.read(version)) return false;
  if (version == kSinglePrecision || version == kDoublePrecision) return true;
  reportError(in.routine(), "binary files of version %d are not supported: only versions %d and %d can be read.\n",
              version, kSinglePrecision, kDoublePrecision);
  return false;
}

std::optional<int> nextBlock(RecordReader& in) {
  int word = 0;
  if (!in.bytes(std::as_writable_bytes(std::span(&word, 1)))) return std::nullopt;
  const int code = in.encoding.swapped ? ZEL5_swapInt(word) : word;
  // The end code is accepted in either byte order.
  if (word == kEnd.code || code == kEnd.code) return std::nullopt;
  return code;
}

bool readBlockEnd(RecordReader& in, int& end) {
  if (!in.read(end)) return false;
  const long here = in.position();
  // An empty block ends right here, which is allowed. An earlier end would send the scan
  // backwards, perhaps for ever.
  return end >= here || in.refuse("the end position %d does not advance from byte %ld", end, here);
}

bool skipBlock(RecordReader& in) {
  in.enter("an unused block");
  int end = 0;
  return readBlockEnd(in, end) && in.moveTo(end);
}

bool readDimension(RecordReader& in, int& dim) {
  in.enter(kDimension.text);
  // In binary, the block's end position stands between the keyword and the dimension.
  return in.skipInts(in.encoding.binary ? 1 : 0) && in.read(dim);
}

void writeBinaryHeader(const Writer& out, int version, int dim) {
  out.raw(kByteOrderMark, version, kDimension.code, kHeaderBytes, dim);
}

bool startSection(const Writer& out, Keyword keyword, int& end, int64_t contentBytes) {
  if (!out.isBinary()) {
    out.text("\n\n", keyword.text, "\n");
    return true;
  }
  constexpr int64_t kCodeAndEndBytes = 8;
  // With end at 20 and 100 bytes of content, the new end is 128. The sum is made in 64 bits, so
  // that one too large is noticed before anything is written or end changes.
  const int64_t next = end + kCodeAndEndBytes + contentBytes;
  if (next > INT32_MAX) return false;
  end = static_cast<int>(next);
  out.raw(keyword.code, end);
  return true;
}

bool reportTooLarge(const char* routine, const OutputFile& out) {
  reportError(routine, "unable to write %s: a binary file cannot exceed 2 GiB. Use the text form.\n", out.name());
  return false;
}

}  // namespace zel::medit
