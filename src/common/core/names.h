// Views of file names, for the code that derives one name from another.
#pragma once

#include <string_view>

#include "zel2d/common/names.h"

namespace zel {

// Null and empty both mean that no name is given.
inline bool isGiven(const char* name) { return name && *name; }

inline std::string_view withoutExtension(const char* name) { return {name, ZEL5_fileExtension(name)}; }

// The whole name when the pattern does not occur.
inline std::string_view upToFirst(std::string_view name, std::string_view pattern) {
  return name.substr(0, name.find(pattern));
}

// What follows the last '/'.
inline std::string_view baseName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

// A name without a known extension, or none, counts as a Medit text file.
inline int formatOf(const char* name) {
  return ZEL5_formatFromExtension(ZEL5_fileExtension(name), ZEL5_FMT_MeditASCII);
}

}  // namespace zel
