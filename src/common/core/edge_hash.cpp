/*
 * Maps edges and faces, given by vertex numbers, to an integer. The first nbucket items are the
 * bucket heads; colliding items are taken from the free part behind them and linked through next,
 * where 0 ends a chain. An item whose a is 0 is empty, so vertex numbers must start at 1. Adding
 * may move the whole table, so an item pointer is good only until the next addition.
 */
#include "common/core/edge_hash.h"

#include <algorithm>
#include <climits>

#include "common/core/messages.h"

using namespace zel;

namespace {

using Item = ZEL5_EdgeHashItem;

constexpr double kGrowthFraction = 0.2;

// How a table grows, and what it is called when it cannot.
struct Growth {
  double fraction;
  const char* name;
  const char* debugRoutine = nullptr;
};

// Sorting the ends makes an edge independent of its direction: (7, 3) and (3, 7) both become 3, 7.
Item edgeItem(int a, int b, int value) { return {std::min(a, b), std::max(a, b), 0, value, 0}; }

constexpr auto kSameEdge = [](const Item& item, const Item& key) { return item.a == key.a && item.b == key.b; };
// aux holds the sum of the three vertices, which tells apart faces with the same smallest and
// largest vertex.
constexpr auto kSameFace = [](const Item& item, const Item& key) {
  return kSameEdge(item, key) && item.aux == key.aux;
};

// The item that matches the key or, without one, the last of its bucket.
template <class Same>
int search(const ZEL5_EdgeHash& hash, const Item& key, Same same) {
  int index = bucketOf(key.a, key.b, hash.nbucket);
  while (!same(hash.items[index], key) && hash.items[index].next != 0) index = hash.items[index].next;
  return index;
}

bool grow(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, const Growth& growth) {
  if (growth.debugRoutine && mesh.params.debug) {
    reportWarning(growth.debugRoutine, "memory alloc problem (edge): %d\n", hash.last);
  }
  const int gain = affordableGrowth(mesh, hash.last, growth.fraction, sizeof(Item), growth.name);
  if (gain == 0 || !resizeTable(mesh, hash.items, hash.last + gain + 1, growth.name)) return false;
  hash.last += gain;
  return true;
}

struct Entry {
  Item* item;  // null after a failure
  bool isNew;
};

// The table must exist already. A match is returned unchanged, and the value in the key is then
// ignored.
template <class Same>
Entry findOrAdd(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, const Item& key, Same same, const Growth& growth) {
  int index = search(hash, key, same);
  if (same(hash.items[index], key)) return {&hash.items[index], false};
  // An empty bucket head takes the key directly; otherwise search stopped at the end of the chain,
  // where the new item is linked.
  if (hash.items[index].a != 0) {
    if (hash.freeHead >= hash.last - 1 && !grow(mesh, hash, growth)) return {};
    // The position is kept as an index because growing may have moved the items, which would leave
    // a pointer dangling.
    index = hash.items[index].next = hash.freeHead++;
  }
  hash.items[index] = key;
  return {&hash.items[index], true};
}

bool createForSizes(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, int64_t hsiz, int64_t hmax) {
  return createEdgeHash(mesh, hash, hsiz + 1, hmax + 2);
}

}  // namespace

namespace zel {

bool createEdgeHash(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, int64_t buckets, int64_t last) {
  // At least one bucket keeps index 0 out of the free part, so a link of 0 can mean the end. The
  // upper bound leaves room for last to exceed the bucket count.
  buckets = std::clamp<int64_t>(buckets, 1, INT_MAX - 2);
  last = std::clamp<int64_t>(last, buckets + 1, INT_MAX - 1);
  // items is set to null first, or allocateTable would release whatever address it held. A table
  // still in use must therefore be released beforehand.
  hash = {static_cast<int>(buckets), static_cast<int>(last), static_cast<int>(buckets), nullptr};
  return allocateTable(mesh, hash.items, last + 1, "hash table");
}

ZEL5_EdgeHashItem* findEdge(const ZEL5_EdgeHash& hash, int a, int b) {
  if (!hash.items) return nullptr;
  const Item key = edgeItem(a, b, 0);
  Item& item = hash.items[search(hash, key, kSameEdge)];
  return kSameEdge(item, key) ? &item : nullptr;
}

ZEL5_EdgeHashItem* findOrAddEdge(ZEL5_Mesh& mesh, ZEL5_EdgeHash& hash, int a, int b, int value, const char* routine) {
  return findOrAdd(mesh, hash, edgeItem(a, b, value), kSameEdge, {kGrowthFraction, "ZEL5_edge", routine}).item;
}

bool EdgeHash::create(int64_t hsiz, int64_t hmax) {
  release();
  return createForSizes(mesh_, table_, hsiz, hmax);
}

}  // namespace zel

int ZEL5_hashCreate(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int hsiz, int hmax) {
  return createForSizes(*mesh, *hash, hsiz, hmax);
}

// Also succeeds when the edge is already there, and then keeps its old value.
int ZEL5_hashEdge(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int value) {
  return findOrAddEdge(*mesh, *hash, a, b, value, __func__) != nullptr;
}

// A result of 0 means either a missing edge or a stored 0.
int ZEL5_hashFind(const ZEL5_EdgeHash* hash, int a, int b) {
  const Item* item = findEdge(*hash, a, b);
  return item ? item->value : 0;
}

int ZEL5_hashSetValue(ZEL5_EdgeHash* hash, int a, int b, int value) {
  Item* item = findEdge(*hash, a, b);
  if (item) item->value = value;
  return item != nullptr;
}

int ZEL5_hashAddEdgeTag(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int16_t tag) {
  Item* item = findOrAdd(*mesh, *hash, edgeItem(a, b, 0), kSameEdge, {mesh->growthFactor, "edge hash table"}).item;
  // Tags accumulate: a stored 4 with the tag 2 gives 6. A new edge starts from 0.
  return item ? item->value |= tag : 0;
}

// Gives -1 for a new face, the stored value for a known one and 0 after a failure, so stored
// values should differ from 0 and -1.
int ZEL5_hashFace(ZEL5_Mesh* mesh, ZEL5_EdgeHash* hash, int a, int b, int c, int value) {
  // A sum that wraps still tells the middle vertex.
  const auto sum = static_cast<int32_t>(int64_t{a} + b + c);
  // The face 5, 9, 2 becomes 2, 9 with the sum 16 in any vertex order; the middle vertex is 16 - 2
  // - 9 = 5.
  const Item key{std::min({a, b, c}), std::max({a, b, c}), 0, value, sum};
  const auto [item, isNew] = findOrAdd(*mesh, *hash, key, kSameFace, {kGrowthFraction, "face"});
  if (!item) return 0;
  return isNew ? -1 : item->value;
}
