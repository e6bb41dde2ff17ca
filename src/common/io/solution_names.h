// Which file a name stands for when it is given for a Medit solution.
#pragma once

#include <string_view>

#include "common/io/file.h"

namespace zel {

// Whether the name is the solution file's own, and not that of a mesh beside it. "run.solver/out.mesh" and
// "part.solid.mesh" hold ".sol", but are names of meshes.
bool namesSolution(std::string_view name);

[[nodiscard]] NamedFile openSolutionToRead(std::string_view name);
[[nodiscard]] NamedFile openSolutionToWrite(std::string_view name);

}  // namespace zel
