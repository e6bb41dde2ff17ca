#include "common/io/solution_names.h"

#include <cctype>

#include "common/core/names.h"

namespace zel {
namespace {

// Whether ".sol" or ".solb" stands in the text, and not as the start of a longer word.
bool hasSolutionExtension(std::string_view text) {
  for (size_t at = text.find(".sol"); at != text.npos; at = text.find(".sol", at + 1)) {
    std::string_view rest = text.substr(at + sizeof(".sol") - 1);
    if (rest.starts_with('b')) rest.remove_prefix(1);
    if (rest.empty() || !std::isalpha(static_cast<unsigned char>(rest.front()))) return true;
  }
  return false;
}

NamedFile openAsNamed(Access access, std::string_view name) {
  NamedFile opened = openFirst(access, name);
  opened.binary = contains(name, ".solb");
  return opened;
}

}  // namespace

// A mesh writer may take a name with one of these marks as it is. It is then a solution's only if a solution's
// extension comes later.
bool namesSolution(std::string_view name) {
  for (const std::string_view mark : {".mesh", ".msh", ".node"}) {
    const size_t at = name.rfind(mark);
    if (at != name.npos && !hasSolutionExtension(baseName(name.substr(at)))) return false;
  }
  return contains(name, ".sol");
}

NamedFile openSolutionToRead(std::string_view name) {
  const std::string_view stem = upToFirst(name, ".mesh");
  if (namesSolution(name) && contains(stem, ".sol")) {
    NamedFile opened = openAsNamed(Access::read, stem);
    if (opened.file || !opened.name || hasSolutionExtension(baseName(stem))) return opened;
    // It may still be a mesh's name without its extension, as the default name of a solution is.
  }
  NamedFile opened = openFirst(Access::read, stem, {".solb", ".sol"});
  opened.binary = opened.file && std::string_view(opened.name.get()).ends_with(".solb");
  return opened;
}

NamedFile openSolutionToWrite(std::string_view name) {
  if (namesSolution(name)) return openAsNamed(Access::write, name);
  return openFirst(Access::write, upToFirst(name, ".mesh"), {".sol"});
}

}  // namespace zel
