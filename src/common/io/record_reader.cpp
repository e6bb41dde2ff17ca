/*
 * Reads ints, reals and references from text or binary files through one interface. readNumber is
 * the one place that tells the encodings apart; the other reads build on it and add their checks
 * of range or finiteness. The section and entry set by enter exist for the messages of refuse, so
 * they should be set before the reads they describe. The counts of a file are held against its
 * size, which is asked for once.
 */
#include "common/io/record_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdarg>

#include "common/core/messages.h"
#include "zel2d/common/files.h"

namespace zel {
namespace {

int swapped(int value) { return ZEL5_swapInt(value); }
float swapped(float value) { return ZEL5_swapFloat(value); }
double swapped(double value) { return ZEL5_swapDouble(value); }

}  // namespace

bool reportFailedRead() {
  printErr("Reading error");
  return false;
}

// Builds one line in pieces, such as "Reading error in Vertices, entry 7: a coordinate is not
// finite." The reason is cut to 159 characters, and entry 0 is left out.
bool RecordReader::refuse(const char* format, ...) const {
  std::array<char, 160> reason;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(reason.data(), reason.size(), format, arguments);
  va_end(arguments);
  reportError(routine_, "Reading error in %s", section_);
  if (entry_ != 0) printErr(", entry %d", entry_);
  printErr(": %s.\n", reason.data());
  return false;
}

// At the end of the input there is no word to quote, so only the first message appears. A bad word
// is quoted up to 40 characters.
bool RecordReader::checkScan(Scan scan) const {
  if (scan == Scan::ok) return true;
  reportFailedScan(scan);
  if (scan == Scan::notANumber) refuse("\"%.40s\" is not a number of the kind expected", lastWord().data());
  return false;
}

template <class Number>
bool RecordReader::readNumber(Number& value) {
  if (!encoding.binary) return checkScan(scan(value));
  if (!bytes(std::as_writable_bytes(std::span(&value, 1)))) return reportFailedRead();
  if (encoding.swapped) value = swapped(value);
  return true;
}

bool RecordReader::read(int& value) { return readNumber(value); }

// With single precision each value passes through a float, in text as well: "0.1" arrives as about
// 0.10000000149.
bool RecordReader::read(std::span<double> values) {
  for (double& value : values) {
    float narrow = 0;
    if (!(encoding.single ? readNumber(narrow) : readNumber(value))) return false;
    if (encoding.single) value = narrow;
  }
  return true;
}

// Numbers are read, not jumped over, so in text a word that is no int fails here too.
bool RecordReader::skipInts(int64_t count) {
  for (int ignored = 0; count > 0; --count) {
    if (!read(ignored)) return false;
  }
  return true;
}

bool RecordReader::skipReals(int count) {
  for (double ignored = 0; count > 0; --count) {
    if (!read({&ignored, 1})) return false;
  }
  return true;
}

// The check is needed for text too, where "inf" and "nan" parse as reals.
bool RecordReader::readCoordinates(std::span<double> coordinates) {
  const auto isFinite = [](double value) { return std::isfinite(value); };
  return read(coordinates) && (std::ranges::all_of(coordinates, isFinite) || refuse("a coordinate is not finite"));
}

bool RecordReader::readIndex(int& index, const char* entity, int count) {
  if (!read(index)) return false;
  return (index >= 1 && index <= count) || refuse("%s number %d is not between 1 and %d", entity, index, count);
}

bool RecordReader::readIndices(std::span<int> indices, const char* entity, int count) {
  return std::ranges::all_of(indices, [&](int& index) { return readIndex(index, entity, count); });
}

bool RecordReader::readReference(int& ref) { return read(ref) && dropSign(ref); }

// INT_MIN is refused because its negation overflows an int. The counter stops at INT_MAX for the
// same reason.
bool RecordReader::dropSign(int& ref) {
  if (ref >= 0) return true;
  if (ref == INT_MIN) return refuse("the reference %d has no absolute value", ref);
  ref = -ref;
  if (negativeReferences_ < INT_MAX) ++negativeReferences_;
  return true;
}

// In text a number takes a digit and a blank.
int64_t RecordReader::leastBytes(RecordShape shape) const {
  if (!encoding.binary) return 2 * (shape.ints + shape.reals);
  return 4 * shape.ints + (encoding.single ? 4 : 8) * shape.reals;
}

long RecordReader::knownSize() {
  if (size_ < 0) size_ = fileSize();
  return size_;
}

// Dividing the size avoids a large product. With 28 bytes per record and a file of 1000 bytes, 35
// records pass (1000 / 35 = 28) and 36 do not (27). An empty shape needs 0 bytes, so only the sign
// is tested.
bool RecordReader::checkCount(int count, RecordShape shape) {
  if (count < 0) return refuse("the count %d is negative", count);
  return count == 0 || leastBytes(shape) <= knownSize() / count ||
         refuse("the count %d is more than the file can hold", count);
}

// The shape must be exact here, not a minimum, which is why this suits binary records only.
bool RecordReader::skipRecords(int count, RecordShape shape) {
  if (!checkCount(count, shape)) return false;
  const int64_t length = count * leastBytes(shape);
  const long start = position();
  // A seek beyond the end of a file can succeed, so the length is compared with what remains. This
  // also keeps start + length from overflowing.
  return start >= 0 && length <= knownSize() - start ? moveTo(start + length) : reportFailedRead();
}

}  // namespace zel
