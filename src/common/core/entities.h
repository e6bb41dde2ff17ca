// What the tags mean, which entities are in use, and where a point's values are.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>

#include "zel2d/types.h"

namespace zel {

constexpr int kCurveTags = KT_RIDGE | KT_REFERENCE;

// For the tag of a point or of a side.
constexpr bool isOnCurve(int tag) { return tag & kCurveTags; }
constexpr bool isOnBoundary(int tag) { return tag & KT_BDY; }
constexpr bool isRequired(int tag) { return tag & KT_REQUIRED; }
// A side that may be neither split nor collapsed.
constexpr bool isFrozen(int tag) { return tag & (KT_CORNER | KT_REQUIRED); }
// A side that may not be swapped.
constexpr bool isLocked(int tag) { return isOnCurve(tag) || isFrozen(tag); }

inline bool isOnCurve(const ZEL5_MeshPoint& point) { return isOnCurve(point.tag); }
inline bool isOnBoundary(const ZEL5_MeshPoint& point) { return isOnBoundary(point.tag); }
inline bool isRequired(const ZEL5_MeshPoint& point) { return isRequired(point.tag); }
// A point whose curve has no one tangent, and so no normal.
inline bool isSingular(const ZEL5_MeshPoint& point) { return point.tag & (KT_CORNER | KT_NONMANIFOLD); }
// A point that may neither move nor vanish.
inline bool isPinned(const ZEL5_MeshPoint& point) { return isSingular(point) || isRequired(point); }

// An element is required when all its sides are.
inline bool isRequired(const ZEL5_MeshTriangle& tria) { return isRequired(tria.tag[0] & tria.tag[1] & tria.tag[2]); }
inline bool isRequired(const ZEL5_MeshQuad& quad) {
  return isRequired(quad.tag[0] & quad.tag[1] & quad.tag[2] & quad.tag[3]);
}

inline bool isUsed(const ZEL5_MeshPoint& point) { return point.tag < KT_REMOVED; }
inline bool isUsed(const ZEL5_MeshTriangle& tria) { return tria.v[0] > 0; }
inline bool isUsed(const ZEL5_MeshQuad& quad) { return quad.v[0] > 0; }
inline bool isUsed(const ZEL5_MeshTetra& tetra) { return tetra.v[0] > 0; }
inline bool isUsed(const ZEL5_MeshPrism& prism) { return prism.v[0] > 0; }
inline bool isUsed(const ZEL5_MeshEdge& edge) { return edge.a != 0; }

inline void markUsed(ZEL5_MeshPoint& point) { point.tag &= ~KT_REMOVED; }

// The indices of the records in use, rising. Table and count are read anew at every step, so the loop's body may take
// and release entities.
template <class Record>
class UsedIndices {
 public:
  UsedIndices(Record* const& table, const int32_t& count) : table_(table), count_(count) { ++*this; }

  UsedIndices begin() const { return *this; }
  std::default_sentinel_t end() const { return {}; }

  int operator*() const { return index_; }
  bool operator!=(std::default_sentinel_t) const { return index_ <= count_; }
  void operator++() {
    do ++index_;
    while (index_ <= count_ && !isUsed(table_[index_]));
  }

 private:
  Record* const& table_;
  const int32_t& count_;
  int index_ = 0;
};

inline auto usedPoints(const ZEL5_Mesh& mesh) { return UsedIndices(mesh.points, mesh.np); }
inline auto usedTrias(const ZEL5_Mesh& mesh) { return UsedIndices(mesh.trias, mesh.nt); }
inline auto usedQuads(const ZEL5_Mesh& mesh) { return UsedIndices(mesh.quads, mesh.nq); }
inline auto usedTetras(const ZEL5_Mesh& mesh) { return UsedIndices(mesh.tetras, mesh.ne); }
inline auto usedEdges(const ZEL5_Mesh& mesh) { return UsedIndices(mesh.edges, mesh.na); }

template <class Record>
int countOf(UsedIndices<Record> indices) {
  int count = 0;
  for ([[maybe_unused]] const int index : indices) ++count;
  return count;
}

inline void markVerticesUsed(ZEL5_Mesh& mesh, std::span<const int> vertices) {
  for (const int ip : vertices) markUsed(mesh.points[ip]);
}

// Setting a vertex puts it out of use, even when the caller only moves it. Runs and writers start with this.
inline void markElementVerticesUsed(ZEL5_Mesh& mesh) {
  for (const int k : usedTrias(mesh)) markVerticesUsed(mesh, mesh.trias[k].v);
  for (const int q : usedQuads(mesh)) markVerticesUsed(mesh, mesh.quads[q].v);
}

inline bool hasValues(const ZEL5_Sol* sol) { return sol && sol->values; }
// A record without a count is empty, whatever table it still holds.
inline bool isFilled(const ZEL5_Sol* sol) { return hasValues(sol) && sol->np != 0; }
inline bool hasTensors(const ZEL5_Sol* sol) { return hasValues(sol) && sol->size == 3; }
inline double* valuesAt(const ZEL5_Sol& sol, int ip) { return sol.values + static_cast<size_t>(sol.size) * ip; }
// The length of a table with values for the points up to capacity, and slot 0.
inline size_t valuesLength(const ZEL5_Sol& sol, int capacity) { return (capacity + size_t{1}) * sol.size; }

}  // namespace zel
