/*
 * Checks number parsing, scanning and printing against fixed words and the C library. One helper
 * wraps the parser so that a refusal becomes an empty optional. The file tests work in a scratch
 * directory: one reads back prepared text, the other compares a written file with snprintf.
 */
#include <cfloat>
#include <cmath>
#include <random>

#include "common/io/output_file.h"
#include "common/io/scanner.h"
#include "support/console.h"
#include "support/files.h"
#include "zel2d/common/files.h"

namespace zel::test {
namespace {

template <class Number>
std::optional<Number> parsed(const char* word) {
  // Starts at 7, so a parser that reports success without storing anything fails the cases that
  // expect 0.
  Number value = 7;
  return parseNumber(word, value) ? std::optional(value) : std::nullopt;
}

TEST(Numbers, AreWholeWordsWithinTheirType) {
  for (const char* word : {"", "+", "+-1", "++1", "1x", "1,5", "e5", "1e999"}) {
    EXPECT_FALSE(parsed<int>(word) || parsed<float>(word) || parsed<double>(word)) << word;
  }
  EXPECT_EQ(parsed<int>("+012"), 12);
  EXPECT_FALSE(parsed<int>("2147483648") || parsed<int>("1.0") || parsed<float>("1e39"));
  EXPECT_EQ(parsed<double>("+.5E+1"), 5);
  // Subnormals and underflow to 0 are accepted; overflow, as in 1e999, is a refusal.
  EXPECT_EQ(parsed<double>("4.94065645841247e-324"), DBL_TRUE_MIN);
  EXPECT_EQ(parsed<double>("1e-999"), 0);
  EXPECT_EQ(parsed<float>("-6.1e-117"), 0);
}

TEST(Numbers, ScannerSplitsLongWordsButNotLongNumbers) {
  const ScratchDirectory directory;
  writeFile("a", std::string(130, 'w') + " 0." + std::string(200, '5') + "\n0." + std::string(509, '5'));
  const NamedFile opened = openFirst(Access::read, "a");
  Scanner in(opened.file.get());
  EXPECT_EQ(in.word().size(), 127);
  EXPECT_EQ(in.word(), "www");
  double value = 0;
  EXPECT_EQ(in.scan(value), Scan::ok);
  EXPECT_DOUBLE_EQ(value, 5.0 / 9);
  // This number has 511 characters and is refused, while the 202 characters of the one before
  // still parse.
  EXPECT_EQ(in.scan(value), Scan::notANumber);
  EXPECT_EQ(in.scan(value), Scan::endOfInput);
}

TEST(Numbers, AreWrittenAsPrintfWritesThem) {
  std::vector<double> values{0.0, -0.0, 1e15, 999999.5, 1e-5, 0.0001, -DBL_MAX, DBL_TRUE_MIN, HUGE_VAL};
  std::mt19937 random;
  for (int i = 0; i < 1000; ++i) values.push_back(std::ldexp(random() / 3.0, i / 8 - 90));

  const ScratchDirectory directory;
  OutputFile out(openFirst(Access::write, "a"));
  std::string expected;
  for (const double value : values) {
    out.line(value, Significant{value, 6}, Fixed{value}, Fixed{value, 15});
    // The longest line, for -DBL_MAX, takes 682 characters: 22 + 13 + 317 + 326, three spaces and
    // the newline.
    char line[800];
    std::snprintf(line, sizeof line, "%.15g %g %f %.15f\n", value, value, value, value);
    expected += line;
  }
  ASSERT_TRUE(out.close("test"));
  EXPECT_EQ(readFile("a"), expected);
}

TEST(Numbers, LongsAreSwapped) { EXPECT_EQ(ZEL5_swapLong(0x0102030405060708), 0x0807060504030201); }

}  // namespace
}  // namespace zel::test
