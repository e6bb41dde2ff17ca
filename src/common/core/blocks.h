// Memory blocks that know their own size, and owners for those that no budget counts. The library allocates in no
// other way, so running out of memory is always a result and never an exception.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <type_traits>

#include "zel2d/common/block.h"

namespace zel {

// These give null, silently, when the system has no memory. After a failed myrealloc the old block stands.
void* myzalloc(size_t count, size_t size);
void* myalloc(size_t bytes);
void* myrealloc(void* block, size_t bytes, size_t oldBytes);

// 0 for null.
size_t blockBytes(const void* block);

void reportFailedCalloc();
void reportFailedMalloc();
void reportFailedRealloc();

struct ReleaseBlock {
  void operator()(void* block) const { myrelease(block); }
};

template <class T>
using Scratch = std::unique_ptr<T[], ReleaseBlock>;

// A zeroed table; null, after the report, when there is no memory.
template <class T>
[[nodiscard]] Scratch<T> makeScratch(size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  Scratch<T> table(static_cast<T*>(myzalloc(count, sizeof(T))));
  if (!table) reportFailedCalloc();
  return table;
}

// The same, not cleared.
template <class T>
[[nodiscard]] Scratch<T> makeRawScratch(size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  Scratch<T> table(static_cast<T*>(myalloc(count * sizeof(T))));
  if (!table) reportFailedMalloc();
  return table;
}

// A zero-terminated text.
using Text = Scratch<char>;

// The pieces one after the other; null, after the report, when there is no memory.
[[nodiscard]] Text joinText(std::initializer_list<std::string_view> pieces);

}  // namespace zel
