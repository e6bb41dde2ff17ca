/*
 * Gives tests a throwaway working directory, whole-file input and output, and binary content built
 * number by number. The directory is process-wide state: it changes on construction and is
 * restored on destruction. Numbers pass through bytesOf, which reverses their bytes for the other
 * byte order.
 */
#include "support/files.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zel::test {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() : previous_(fs::current_path()) {
  std::string pattern = fs::temp_directory_path() / "zel-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // Leave the directory first, so that the process does not stand in a removed one.
  fs::current_path(previous_);
  fs::remove_all(path_);
}

std::string readFile(const fs::path& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

void writeFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::string replaced(std::string text, const std::string& part, const std::string& replacement) {
  // If the part is absent, find returns npos and replace throws std::out_of_range.
  return text.replace(text.find(part), part.size(), replacement);
}

namespace {

template <class Number>
std::string bytesOf(Number number, bool swapped) {
  std::string bytes(reinterpret_cast<const char*>(&number), sizeof number);
  if (swapped) std::ranges::reverse(bytes);
  return bytes;
}

}  // namespace

void Bytes::put(int number) { content += bytesOf(number, swapped); }

void Bytes::put(double number) {
  // Narrowing comes before the swap, so that the four bytes of the float are reversed.
  content += single ? bytesOf(static_cast<float>(number), swapped) : bytesOf(number, swapped);
}

}  // namespace zel::test
