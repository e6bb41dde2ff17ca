/*
 * Puts a header with the payload size in front of every block and hands out the address just
 * behind it. That address is not the one the system returned, so it must not go to free or realloc
 * directly. The size read back from the header is what the memory budget counts.
 */
#include "common/core/blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/core/messages.h"
#include "common/core/platform.h"

namespace zel {
namespace {

using Header = uint64_t;

size_t allocationBytes(size_t payload) { return paddedForHugePages(sizeof(Header) + payload); }

void* payloadOf(void* allocation, size_t bytes) {
  if (!allocation) return nullptr;
  preferHugePages(allocation, allocationBytes(bytes));
  // The requested size is recorded, not the padded one.
  auto* header = static_cast<Header*>(allocation);
  *header = bytes;
  return header + 1;
}

}  // namespace

void* myzalloc(size_t count, size_t size) {
  // Keeps the product and the header from overflowing; the first test avoids a division by zero.
  if (size != 0 && count > (PTRDIFF_MAX - sizeof(Header)) / size) return nullptr;
  return payloadOf(std::calloc(1, allocationBytes(count * size)), count * size);
}

void* myalloc(size_t bytes) { return payloadOf(std::malloc(allocationBytes(bytes)), bytes); }

void* myrealloc(void* block, size_t bytes, size_t oldBytes) {
  if (!block) return myalloc(bytes);
  if (blockBytes(block) != oldBytes) printErr("myrealloc: Error: freed memory mismatch\n");
  // Steps back to the header, where the system's allocation really starts.
  return payloadOf(std::realloc(static_cast<Header*>(block) - 1, allocationBytes(bytes)), bytes);
}

size_t blockBytes(const void* block) { return block ? static_cast<const Header*>(block)[-1] : 0; }

// perror describes the current errno, so these must run before another call can change it.
void reportFailedCalloc() { std::perror("  ## Memory problem: calloc"); }
void reportFailedMalloc() { std::perror("  ## Memory problem: malloc"); }
void reportFailedRealloc() { std::perror(" ## Memory problem: realloc"); }

Text joinText(std::initializer_list<std::string_view> pieces) {
  size_t length = 0;
  for (const std::string_view piece : pieces) length += piece.size();
  // One more for the closing zero: "ab" and "c" need 4 bytes.
  Text text = makeRawScratch<char>(length + 1);
  if (!text) return nullptr;
  char* end = text.get();
  for (const std::string_view piece : pieces) end = std::copy(piece.begin(), piece.end(), end);
  *end = '\0';
  return text;
}

}  // namespace zel
