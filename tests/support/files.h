// Files for the tests.
#pragma once

#include <filesystem>
#include <string>

namespace zel::test {

// While it lives, the working directory is a fresh, empty one.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory();

 private:
  std::filesystem::path previous_, path_;
};

// Empty when there is no such file.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

// The text with the first occurrence of a part, which it must hold, replaced.
std::string replaced(std::string text, const std::string& part, const std::string& replacement);

// The content of a binary file, in the machine's byte order or in the other. Reals are floats if single is set.
struct Bytes {
  bool swapped = false, single = false;
  std::string content = {};

  template <class... Pieces>
  Bytes& add(const Pieces&... pieces) {
    (put(pieces), ...);
    return *this;
  }

  // A Medit block: its code, its end position, then the pieces.
  template <class... Pieces>
  Bytes& block(int code, const Pieces&... pieces) {
    const size_t length = Bytes{swapped, single}.add(code, 0, pieces...).content.size();
    return add(code, static_cast<int>(content.size() + length), pieces...);
  }

  void put(const char* text) { content += text; }
  void put(int number);
  void put(double number);
};

}  // namespace zel::test
