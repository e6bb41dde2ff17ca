// What the setters and getters share.
#pragma once

#include <span>

namespace zel {

// The records 1 to count. There are none without a table: ZEL2D_Free_structures leaves the counts behind.
template <class Record>
std::span<Record> recordsOf(Record* table, int count) {
  return table ? std::span(table + 1, count) : std::span<Record>();
}

// Writes a result that the caller need not ask for.
inline void give(int* out, int value) {
  if (out) *out = value;
}

// Moves the cursor of an iterating getter on, from the last entity to the first. False when it stands beyond the last.
[[nodiscard]] inline bool advance(int& cursor, int count) {
  if (cursor == count) cursor = 0;
  if (cursor <= count) ++cursor;
  return cursor <= count;
}

}  // namespace zel
