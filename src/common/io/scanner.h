// Words, numbers and bytes from a file. It prints nothing and ignores the locale.
#pragma once

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

namespace zel {

// The values are those that the reading errors print.
enum class Scan { endOfInput = -1, notANumber = 0, ok = 1 };

// Whether the whole word is a decimal number that the type can hold. If not, the value stays. A real too small for its
// type is 0.
[[nodiscard]] bool parseNumber(std::string_view word, int& value);
[[nodiscard]] bool parseNumber(std::string_view word, float& value);
[[nodiscard]] bool parseNumber(std::string_view word, double& value);

// "Reading error: fscanf counts %d args\n" on standard error.
void reportFailedScan(Scan scan);

// Reads straight from the stream's own buffer and holds nothing back, so scanners may take turns on one file with each
// other and with the caller's code. It does not own the file.
class Scanner {
 public:
  static constexpr size_t kLongestText = 511;

  explicit Scanner(FILE* file) : file_(file) {}

  // From now on a word that starts with '#' is skipped with the rest of its line.
  void allowComments() { allowsComments_ = true; }

  // The next word; empty at the end of the input. A longer one comes in pieces. Like every text that a scanner hands
  // out, it is zero-terminated and lasts until the next read.
  std::string_view word(size_t longest = 127);
  std::string_view lastWord() const { return {text_.data(), length_}; }

  // The next word as an int, a float or a double.
  template <class Number>
  [[nodiscard]] Scan scan(Number& value) {
    if (word(kLongestText).empty()) return Scan::endOfInput;
    return length_ < kLongestText && parseNumber(lastWord(), value) ? Scan::ok : Scan::notANumber;
  }

  // Moves to the start of the line after the last word's.
  void finishLine();
  // The next line, without its line feed and cut to kLongestText.
  std::string_view line();

  // Fills all the bytes, or fails.
  [[nodiscard]] bool bytes(std::span<std::byte> target);

  // Whether a read has met the end of the file; whether the system has failed one.
  bool atEnd() const { return std::feof(file_) != 0; }
  bool hasFailed() const { return std::ferror(file_) != 0; }

  long position() const { return std::ftell(file_); }
  [[nodiscard]] bool seek(long position);
  // The size of the whole file; the largest long for one that cannot tell.
  long fileSize();

 private:
  void readWord(size_t longest);

  FILE* file_;
  bool allowsComments_ = false;
  bool atLineStart_ = false;
  size_t length_ = 0;
  std::array<char, kLongestText + 1> text_;
};

}  // namespace zel
