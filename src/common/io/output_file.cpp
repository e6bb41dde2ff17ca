/*
 * Turns numbers into characters or raw bytes and gives them to the stream one byte at a time. The
 * put and putRaw overloads choose the form, and the templates in Writer call them for each piece.
 * Nothing here checks a single write; OutputFile::close collects the stream's error state at the
 * end.
 */
#include "common/io/output_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "common/core/messages.h"
#include "common/core/platform.h"

namespace zel {
namespace {

void writeBytes(FILE* file, std::span<const char> bytes) {
  for (const char byte : bytes) giveByte(file, byte);
}

template <class Number, class... Format>
void writeDigits(FILE* file, Number number, Format... format) {
  std::array<char, 400> digits;  // the largest double has 309 before its point
  writeBytes(file, {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number, format...).ptr});
}

// The bytes go out in the machine's own order; none are swapped.
template <class Number>
void writeBytesOf(FILE* file, Number number) {
  writeBytes(file, {reinterpret_cast<const char*>(&number), sizeof number});
}

}  // namespace

void Writer::put(std::string_view piece) const { writeBytes(file_, piece); }
void Writer::put(int number) const { writeDigits(file_, number); }
void Writer::put(Significant number) const {
  writeDigits(file_, number.value, std::chars_format::general, number.digits);
}
void Writer::put(Fixed number) const { writeDigits(file_, number.value, std::chars_format::fixed, number.decimals); }
void Writer::putRaw(int number) const { writeBytesOf(file_, number); }
void Writer::putRaw(double number) const { writeBytesOf(file_, number); }

void Writer::add(std::span<const double> numbers) const {
  for (const double number : numbers) binary_ ? putRaw(number) : text(" ", number);
}

bool OutputFile::checkOpen() const {
  // Without a name there was nothing to open, as when openNodeFile has already reported the
  // missing name, so this stays silent.
  if (!file() && name()) printErr("  ** UNABLE TO OPEN %s.\n", name());
  return file() != nullptr;
}

bool OutputFile::close(const char* routine) {
  // The error state must be asked for before fclose, which ends the stream. fclose flushes the
  // buffer and can fail by itself, and it comes first in the condition so that the file is closed
  // even after an earlier failure. release keeps the owner from closing it again.
  const bool hasFailed = std::ferror(file()) != 0;
  if (std::fclose(release()) == 0 && !hasFailed) return true;
  reportError(routine, "unable to write %s (%s): the file is incomplete.\n", name(), std::strerror(errno));
  return false;
}

}  // namespace zel
