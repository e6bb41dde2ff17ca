// The memory budget of a mesh, and the tables that are counted against it.
#pragma once

#include <cstddef>
#include <type_traits>

#include "common/core/blocks.h"
#include "zel2d/types.h"

extern "C" {

// Sets memoryLimit, which holds the physical memory on entry, from memLimitMB.
void ZEL5_memOption_memSet(ZEL5_Mesh* mesh);

}  // extern "C"

namespace zel {

constexpr size_t kMegabyte = size_t{1} << 20;

// The limit may have been lowered under what is already in use.
inline size_t bytesLeft(const ZEL5_Mesh& mesh) {
  return mesh.memoryLimit > mesh.memoryUsed ? mesh.memoryLimit - mesh.memoryUsed : 0;
}

// What follows the message when the budget refuses a table.
enum class OnRefusal { nothingMore, exitLine, exitLineOnStderr };

// Whether the budget has room for so many more bytes. If not, prints the refusal, which names the table.
[[nodiscard]] bool affords(const ZEL5_Mesh& mesh, size_t bytes, const char* name,
                           OnRefusal onRefusal = OnRefusal::nothingMore);

// How many records a full table gains: a fraction of its capacity and at least one, cut to what the budget has left.
// 0, after the refusal, when not even one fits.
[[nodiscard]] int affordableGrowth(const ZEL5_Mesh& mesh, int capacity, double fraction, size_t recordBytes,
                                   const char* name);

// The untyped workers of the templates below.
void* allocateCounted(ZEL5_Mesh& mesh, size_t bytes, const char* name, OnRefusal onRefusal);
void* resizeCounted(ZEL5_Mesh& mesh, void* block, size_t bytes, const char* name, OnRefusal onRefusal);

template <class T>
void releaseTable(ZEL5_Mesh& mesh, T*& table) {
  mesh.memoryUsed -= myrelease(table);
  table = nullptr;
}

// Replaces the table, if there is one, by count zeroed records. After a failure, which is reported, it is null.
template <class T>
[[nodiscard]] bool allocateTable(ZEL5_Mesh& mesh, T*& table, size_t count, const char* name,
                                 OnRefusal onRefusal = OnRefusal::nothingMore) {
  static_assert(std::is_trivially_copyable_v<T>);
  releaseTable(mesh, table);
  table = static_cast<T*>(allocateCounted(mesh, count * sizeof(T), name, onRefusal));
  return table != nullptr;
}

// Gives the table, which may be null, count records; the new ones are zeroed. A failure is reported and changes
// nothing.
template <class T>
[[nodiscard]] bool resizeTable(ZEL5_Mesh& mesh, T*& table, size_t count, const char* name,
                               OnRefusal onRefusal = OnRefusal::nothingMore) {
  static_assert(std::is_trivially_copyable_v<T>);
  void* resized = resizeCounted(mesh, table, count * sizeof(T), name, onRefusal);
  if (resized) table = static_cast<T*>(resized);
  return resized != nullptr;
}

// The number of records that a table has room for, slot 0 included; 0 for null.
template <class T>
size_t tableLength(const T* table) {
  return blockBytes(table) / sizeof(T);
}

struct ReleaseCounted {
  ZEL5_Mesh* mesh;
  void operator()(void* block) const { mesh->memoryUsed -= myrelease(block); }
};

// A short-lived table that the budget counts.
template <class T>
using CountedScratch = std::unique_ptr<T[], ReleaseCounted>;

template <class T>
[[nodiscard]] CountedScratch<T> makeCountedScratch(ZEL5_Mesh& mesh, size_t count, const char* name,
                                                   OnRefusal onRefusal = OnRefusal::nothingMore) {
  return {static_cast<T*>(allocateCounted(mesh, count * sizeof(T), name, onRefusal)), ReleaseCounted{&mesh}};
}

}  // namespace zel
