// The options of the command line.
#pragma once

#include <span>

#include "zel2d/types.h"

namespace zel {

// What a caller stores as the verbosity to have it asked for.
constexpr int kVerbosityNotGiven = -99;

// The arguments that are still to be read, and the records that they go to.
struct CommandLine {
  const char* program;
  std::span<char* const> rest;
  ZEL5_Mesh* mesh;
  ZEL5_Sol *met, *sol;  // either may be null

  // The next argument; null when there is none.
  const char* peek() const { return rest.empty() ? nullptr : rest.front(); }

  const char* take() {
    const char* argument = rest.front();
    rest = rest.subspan(1);
    return argument;
  }
};

// Applies an argument that starts with '-', and takes its value if it has one. False ends the parse.
[[nodiscard]] bool applyOption(CommandLine& line, const char* option);

[[nodiscard]] bool nameInputMesh(const CommandLine& line, const char* name);

// Prints the usage text. Always false.
bool stopWithUsage(const CommandLine& line);

}  // namespace zel
