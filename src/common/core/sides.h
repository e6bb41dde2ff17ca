// Local numbering, and walking through the adjacency.
//
// Side i of a triangle lies opposite its vertex i and runs from vertex triNext[i] to vertex triPrev[i]. The code
// 3 * k + i names side i of triangle k in the adjacency, and vertex i of triangle k (a corner) in a ball. 0 names none.
#pragma once

#include <array>

#include "zel2d/types.h"

namespace zel {

constexpr std::array<int, 5> triNext{1, 2, 0, 1, 2};
constexpr std::array<int, 3> triPrev{2, 0, 1};
constexpr std::array<std::array<int, 2>, 4> quadEdgeEnds{{{0, 1}, {0, 3}, {1, 2}, {2, 3}}};

// A code taken apart: `const auto [k, i] = decode(code)`.
struct Local {
  int k, i;
};

constexpr int codeOf(int k, int i) { return 3 * k + i; }
constexpr int triaOf(int code) { return static_cast<int>(static_cast<unsigned>(code) / 3); }
constexpr Local decode(int code) { return {triaOf(code), code - 3 * triaOf(code)}; }

struct Ends {
  int a, b;
};

inline Ends endsOf(const ZEL5_MeshTriangle& tria, int i) { return {tria.v[triNext[i]], tria.v[triPrev[i]]}; }
inline Ends endsOf(const ZEL5_MeshQuad& quad, int i) {
  return {quad.v[quadEdgeEnds[i][0]], quad.v[quadEdgeEnds[i][1]]};
}

// Where the triangle has the vertex; -1 when it does not.
inline int localIndexOf(const ZEL5_MeshTriangle& tria, int ip) {
  return tria.v[0] == ip ? 0 : tria.v[1] == ip ? 1 : tria.v[2] == ip ? 2 : -1;
}

inline int vertexAt(const ZEL5_Mesh& mesh, int corner) {
  const auto [k, i] = decode(corner);
  return mesh.trias[k].v[i];
}

// The entries of an adjacency table for so many triangles.
constexpr size_t adjacencyLength(int triangles) { return 3 * static_cast<size_t>(triangles) + 5; }

// The same side as the neighbour sees it; 0 on the boundary. It can be assigned to.
inline int32_t& facing(int32_t* adja, int side) { return adja[side - 2]; }
inline int32_t facing(const int32_t* adja, int side) { return adja[side - 2]; }
inline int32_t& facing(const ZEL5_Mesh& mesh, int side) { return facing(mesh.adja, side); }
inline int32_t& facing(const ZEL5_Mesh& mesh, int k, int i) { return facing(mesh.adja, codeOf(k, i)); }

inline int neighbour(const ZEL5_Mesh& mesh, int k, int i) { return triaOf(facing(mesh, k, i)); }
inline bool hasNeighbour(const ZEL5_Mesh& mesh, int k, int i) { return facing(mesh, k, i) != 0; }

// Makes two sides face each other. With other = 0, the side becomes a boundary.
inline void linkSides(ZEL5_Mesh& mesh, int side, int other) {
  facing(mesh, side) = other;
  if (other != 0) facing(mesh, other) = side;
}

// Makes the sides that face triangle k a boundary. The adjacency may be absent.
inline void detachNeighbours(ZEL5_Mesh& mesh, int k) {
  for (int i = 0; mesh.adja && i < 3; ++i) {
    if (const int other = facing(mesh, k, i)) facing(mesh, other) = 0;
  }
}

// The next corner round the same vertex, counter-clockwise, across side triNext[i]; 0 at the boundary.
inline int turnForward(const int32_t* adja, int corner) {
  const auto [k, i] = decode(corner);
  const auto [kn, j] = decode(facing(adja, codeOf(k, triNext[i])));
  return kn != 0 ? codeOf(kn, triNext[j]) : 0;
}

// The next corner clockwise, across side triPrev[i]; 0 at the boundary.
inline int turnBackward(const int32_t* adja, int corner) {
  const auto [k, i] = decode(corner);
  const auto [kn, j] = decode(facing(adja, codeOf(k, triPrev[i])));
  return kn != 0 ? codeOf(kn, triPrev[j]) : 0;
}

inline int turnForward(const ZEL5_Mesh& mesh, int corner) { return turnForward(mesh.adja, corner); }
inline int turnBackward(const ZEL5_Mesh& mesh, int corner) { return turnBackward(mesh.adja, corner); }

}  // namespace zel
