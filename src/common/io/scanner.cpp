/*
 * Splits a stream into words, lines and bytes, and converts words to numbers with from_chars.
 * Words and lines share one buffer, text_, so each read overwrites the text of the one before.
 * readWord also consumes the blank after a word and records in atLineStart_ whether it was a line
 * feed; finishLine relies on that to avoid dropping a whole line.
 */
#include "common/io/scanner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "common/core/messages.h"
#include "common/core/platform.h"

namespace zel {
namespace {

constexpr bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class Number>
std::errc convert(std::string_view word, Number& value) {
  // from_chars accepts no leading plus. In "+-5" the plus stays, so that the word is refused and
  // not read as -5.
  if (word.starts_with('+') && !word.starts_with("+-")) word.remove_prefix(1);
  const char* const end = word.data() + word.size();
  Number parsed{};
  const auto [stop, error] = std::from_chars(word.data(), end, parsed);
  // A number followed by anything else, such as "12abc", is no number.
  if (stop != end) return std::errc::invalid_argument;
  if (error == std::errc{}) value = parsed;
  return error;
}

template <class Real>
bool parseReal(std::string_view word, Real& value) {
  const std::errc error = convert(word, value);
  if (error != std::errc::result_out_of_range) return error == std::errc{};
  // from_chars reports too large and too small alike, so a wider type decides. As a float, "1e-50"
  // is below 1 and becomes 0, while "1e50" is refused.
  long double wide = 1;
  if (convert(word, wide) != std::errc{} || std::fabs(wide) >= 1) return false;
  value = static_cast<Real>(wide);
  return true;
}

}  // namespace

bool parseNumber(std::string_view word, int& value) { return convert(word, value) == std::errc{}; }
bool parseNumber(std::string_view word, float& value) { return parseReal(word, value); }
bool parseNumber(std::string_view word, double& value) { return parseReal(word, value); }

void reportFailedScan(Scan scan) { printErr("Reading error: fscanf counts %d args\n", static_cast<int>(scan)); }

// The blank that ends the word goes with it: putting it back would cost more than reading the word.
void Scanner::readWord(size_t longest) {
  FILE* const file = file_;
  int c = takeByte(file);
  while (isBlank(c)) c = takeByte(file);
  size_t length = 0;
  for (; c != EOF && !isBlank(c); c = takeByte(file)) {
    text_[length++] = static_cast<char>(c);
    // The rest of a long word stays in the stream for the next call.
    if (length == longest) break;
  }
  text_[length] = '\0';
  length_ = length;
  atLineStart_ = c == '\n';
}

std::string_view Scanner::word(size_t longest) {
  // The cap leaves room in text_ for the terminating zero.
  longest = std::min(longest, kLongestText);
  // At the end of the input text_ starts with its zero, which ends the loop. Only a '#' at the
  // start of a word opens a comment; "12#" is a word.
  for (readWord(longest); allowsComments_ && text_[0] == '#'; readWord(longest)) finishLine();
  return lastWord();
}

void Scanner::finishLine() {
  if (!atLineStart_) line();
}

std::string_view Scanner::line() {
  length_ = 0;
  for (int c = takeByte(file_); c != EOF && c != '\n'; c = takeByte(file_)) {
    // Characters beyond the limit are dropped, but reading goes on to the line feed, so the next
    // read starts on a new line.
    if (length_ < kLongestText) text_[length_++] = static_cast<char>(c);
  }
  text_[length_] = '\0';
  atLineStart_ = true;
  return lastWord();
}

// After a failure the bytes read so far remain in the target.
bool Scanner::bytes(std::span<std::byte> target) {
  for (std::byte& byte : target) {
    const int c = takeByte(file_);
    if (c == EOF) return false;
    byte = static_cast<std::byte>(c);
  }
  return true;
}

bool Scanner::seek(long position) { return std::fseek(file_, position, SEEK_SET) == 0; }

long Scanner::fileSize() {
  const long here = position();
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return LONG_MAX;
  const long size = position();
  // If the old place cannot be restored the size is 0, and RecordReader then refuses every
  // positive count whose records need any bytes.
  return seek(here) ? size : 0;
}

}  // namespace zel
