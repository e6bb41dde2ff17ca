// Opening files. All are opened in binary mode, so that a text file has the same bytes on every system.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "common/core/blocks.h"

namespace zel {

// What the readers return.
constexpr int kLoaded = 1;
constexpr int kNotFound = 0;
constexpr int kUnreadable = -1;

struct CloseFile {
  void operator()(FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<FILE, CloseFile>;

enum class Access { read, write };

struct NamedFile {
  File file;  // null when none opened
  Text name;  // the last one tried; null, after the report, when there was no memory for it
  bool binary = false;

  // What a reader returns when there is no file.
  int failure() const { return name ? kNotFound : kUnreadable; }
};

// Opens the first file that it can among those whose name is the stem and one of the endings.
[[nodiscard]] NamedFile openFirst(Access access, std::string_view stem,
                                  std::initializer_list<std::string_view> endings = {""});

// For a format with a text and a binary form: the name itself if it holds the text form's extension anywhere, else the
// name with the binary form's extension, else with the text form's. The file is binary if its name holds the former.
[[nodiscard]] NamedFile openEitherForm(Access access, std::string_view name, std::string_view text,
                                       std::string_view binary);

// "  %% <name> OPENED" on standard output, unless the verbosity is negative.
void announceOpened(const char* name, int verbosity = 0);

inline bool contains(std::string_view text, std::string_view pattern) { return text.find(pattern) != text.npos; }

}  // namespace zel
