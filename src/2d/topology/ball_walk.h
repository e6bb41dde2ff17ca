// The one walk round a vertex. It ends on any adjacency, and allocates nothing.
#pragma once

#include "common/core/sides.h"

namespace zel {

// Forward is counter-clockwise.
enum class Turn { forward, backward };

// The side that a turn round vertex i of triangle k is about to cross.
struct Spoke {
  int k, i;
  int side;  // its local index
  int far;   // the local index of its other end

  int corner() const { return codeOf(k, i); }
  int sideCode() const { return codeOf(k, side); }
  int farCorner() const { return codeOf(k, far); }
};

constexpr Spoke spokeAt(Turn turn, int corner) {
  const auto [k, i] = decode(corner);
  return turn == Turn::forward ? Spoke{k, i, triNext[i], triPrev[i]} : Spoke{k, i, triPrev[i], triNext[i]};
}

enum class WalkEnd {
  closed,    // back in the first triangle
  boundary,  // at a side without a neighbour
  stopped    // by the visitor, or on an adjacency that leads round in circles
};

// Turns one way from the corner start, and shows every spoke to visit, which says whether to go on.
template <Turn turn, class Visit>
WalkEnd sweep(const ZEL5_Mesh& mesh, const int32_t* adja, int start, Visit visit) {
  int corner = start;
  for (int cornersLeft = 3 * mesh.nt; cornersLeft > 0 && visit(spokeAt(turn, corner)); --cornersLeft) {
    corner = turn == Turn::forward ? turnForward(adja, corner) : turnBackward(adja, corner);
    if (corner == 0) return WalkEnd::boundary;
    if (triaOf(corner) == triaOf(start)) return WalkEnd::closed;
  }
  return WalkEnd::stopped;
}

// Every side at the vertex, once: forward and then, when that meets the boundary, backward from the start.
template <class Visit>
WalkEnd forEachSpoke(const ZEL5_Mesh& mesh, const int32_t* adja, int start, Visit visit) {
  const WalkEnd end = sweep<Turn::forward>(mesh, adja, start, visit);
  return end == WalkEnd::boundary ? sweep<Turn::backward>(mesh, adja, start, visit) : end;
}

// The corners that a backward turn reaches, the start left out.
template <class Visit>
WalkEnd forEachCornerBehind(const ZEL5_Mesh& mesh, int start, Visit visit) {
  return sweep<Turn::backward>(mesh, mesh.adja, start,
                               [&](Spoke spoke) { return spoke.corner() == start || visit(spoke.corner()); });
}

// Every corner of the ball, once, in the order of forEachSpoke.
template <class Visit>
WalkEnd forEachCorner(const ZEL5_Mesh& mesh, int start, Visit visit) {
  const WalkEnd end = sweep<Turn::forward>(mesh, mesh.adja, start, [&](Spoke spoke) { return visit(spoke.corner()); });
  return end == WalkEnd::boundary ? forEachCornerBehind(mesh, start, visit) : end;
}

}  // namespace zel
