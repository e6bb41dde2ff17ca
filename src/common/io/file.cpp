/*
 * Opens the first file that works among several candidate names, and tells text from binary by the
 * name, not by the contents.
 */
#include "common/io/file.h"

#include <algorithm>

#include "common/core/messages.h"

namespace zel {

NamedFile openFirst(Access access, std::string_view stem, std::initializer_list<std::string_view> endings) {
  size_t longestEnding = 0;
  for (const std::string_view ending : endings) longestEnding = std::max(longestEnding, ending.size());
  // One buffer serves every ending, so it has room for the longest and the final zero; each try
  // overwrites the ending before it.
  NamedFile result{nullptr, makeScratch<char>(stem.size() + longestEnding + 1)};
  if (!result.name) return result;
  char* const afterStem = std::ranges::copy(stem, result.name.get()).out;
  for (const std::string_view ending : endings) {
    *std::ranges::copy(ending, afterStem).out = '\0';
    result.file.reset(std::fopen(result.name.get(), access == Access::read ? "rb" : "wb"));
    if (result.file) break;
  }
  return result;
}

NamedFile openEitherForm(Access access, std::string_view name, std::string_view text, std::string_view binary) {
  // With .msh and .mshb, the name a.mshb also contains .msh, so it is opened as it stands and
  // found to be binary.
  NamedFile result = contains(name, text) ? openFirst(access, name) : openFirst(access, name, {binary, text});
  result.binary = result.file && contains(result.name.get(), binary);
  return result;
}

void announceOpened(const char* name, int verbosity) {
  if (verbosity >= 0) printOut("  %%%% %s OPENED\n", name);
}

}  // namespace zel
