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

}  // namespace zel::test
