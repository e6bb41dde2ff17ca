// The numbers of a mesh or solution file, whatever its encoding. Every read that fails says why, and where.
#pragma once

#include <cstdint>
#include <span>

#include "common/io/scanner.h"

namespace zel {

struct Encoding {
  bool binary = false;
  bool swapped = false;  // the byte order is not the machine's
  bool single = false;   // reals have single precision
};

// How many numbers a record holds at least.
struct RecordShape {
  int64_t ints = 0, reals = 0;
};

// "Reading error" on standard error. Always false.
bool reportFailedRead();

class RecordReader : public Scanner {
 public:
  // The routine is the one that the errors name.
  RecordReader(FILE* file, const char* routine, Encoding form = {})
      : Scanner(file), encoding(form), routine_(routine) {}

  const char* routine() const { return routine_; }

  // Sets the place that the errors name. Entry 0 is the head of the section.
  void enter(const char* section, int entry = 0) {
    section_ = section;
    entry_ = entry;
  }

  // Calls readEntry(k) for k from 1 to count, while it succeeds.
  template <class ReadEntry>
  [[nodiscard]] bool readEntries(const char* section, int count, ReadEntry readEntry) {
    for (int done = 0; done < count; ++done) {
      enter(section, done + 1);
      if (!readEntry(done + 1)) return false;
    }
    return true;
  }

  [[nodiscard]] bool read(int& value);
  [[nodiscard]] bool read(std::span<double> values);
  [[nodiscard]] bool skipInts(int64_t count);
  [[nodiscard]] bool skipReals(int count);
  // For the text that stands between the records of a binary file.
  [[nodiscard]] bool readText(int& value) { return checkScan(scan(value)); }
  [[nodiscard]] bool readText(double& value) { return checkScan(scan(value)); }

  // These must be finite.
  [[nodiscard]] bool readCoordinates(std::span<double> coordinates);
  // The number of an entity ("vertex", say) of which there are count.
  [[nodiscard]] bool readIndex(int& index, const char* entity, int count);
  [[nodiscard]] bool readIndices(std::span<int> indices, const char* entity, int count);
  // Keeps the absolute value, and counts the negative ones.
  [[nodiscard]] bool readReference(int& ref);
  [[nodiscard]] bool dropSign(int& ref);
  int negativeReferences() const { return negativeReferences_; }

  // Whether the count is not negative, and the file large enough for so many records.
  [[nodiscard]] bool checkCount(int count, RecordShape shape = {});
  // Moves past so many binary records.
  [[nodiscard]] bool skipRecords(int count, RecordShape shape);
  [[nodiscard]] bool moveTo(long position) { return seek(position) || reportFailedRead(); }
  // For a scan that has run out of input: whether it really reached the end of the file.
  [[nodiscard]] bool checkEnd() const { return !hasFailed() || reportFailedRead(); }

  // Prints an error that names the place, and what is wrong there. Always false.
  [[gnu::format(printf, 2, 3)]] bool refuse(const char* format, ...) const;

  Encoding encoding;

 private:
  template <class Number>
  bool readNumber(Number& value);
  bool checkScan(Scan scan) const;
  int64_t leastBytes(RecordShape shape) const;
  long knownSize();

  const char* routine_;
  const char* section_ = "the header";
  int entry_ = 0;
  int negativeReferences_ = 0;
  long size_ = -1;
};

}  // namespace zel
