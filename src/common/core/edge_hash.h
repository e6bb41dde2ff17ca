// The edge hash table as the library's own passes use it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/core/budget.h"
#include "common/core/platform.h"
#include "zel2d/common/edge_hash.h"

namespace zel {

// 64 bits hold the key of any two vertex numbers.
constexpr int bucketOf(int smaller, int larger, int buckets) {
  return static_cast<int>((int64_t{7} * smaller + int64_t{11} * larger) % buckets);
}

// An empty table of so many buckets, whose last item has the given index.
[[nodiscard]] bool createEdgeHash(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, int64_t buckets, int64_t last);

// The item of an edge, valid until the next insertion; null when it is absent, or cannot be added.
ZEL5_EdgeHashItem* findEdge(const ZEL5_EdgeHash& hash, int a, int b);
ZEL5_EdgeHashItem* findOrAddEdge(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, int a, int b, int value, const char* routine);

// A table that lasts for one pass. Failures are reported; a failed insertion leaves the table as it was.
class EdgeHash {
 public:
  explicit EdgeHash(ZEL5_Mesh& mesh) : mesh_(mesh) {}
  EdgeHash(const EdgeHash&) = delete;
  EdgeHash& operator=(const EdgeHash&) = delete;
  ~EdgeHash() { release(); }

  // Drops what the table held. The sizes are wide so that a caller can pass a multiple of a count.
  [[nodiscard]] bool create(int64_t hsiz, int64_t hmax);
  void release() { releaseTable(mesh_, table_.items); }

  // An edge that is present keeps its value.
  [[nodiscard]] bool insert(int a, int b, int value) { return ZEL5_hashEdge(&mesh_, &table_, a, b, value); }
  // 0 when the edge is absent.
  int find(int a, int b) const { return ZEL5_hashFind(&table_, a, b); }

  void prefetchBucket(int a, int b) const {
    prefetch(&table_.items[bucketOf(std::min(a, b), std::max(a, b), table_.nbucket)]);
  }

  ZEL5_EdgeHash* get() { return &table_; }

 private:
  ZEL5_Mesh& mesh_;
  ZEL5_EdgeHash table_{};
};

}  // namespace zel
