// Which entities a file gets, and under which numbers.
#pragma once

#include "common/core/entities.h"

namespace zel {

// Gives each point in use its number in the file, in aux, and returns how many there are.
inline int numberPoints(ZEL5_Mesh& mesh) {
  markElementVerticesUsed(mesh);
  int count = 0;
  for (const int ip : usedPoints(mesh)) mesh.points[ip].aux = ++count;
  return count;
}

inline int numberOf(const ZEL5_Mesh& mesh, int ip) { return mesh.points[ip].aux; }

// An edge does not keep its ends in use, and a file cannot name a point that it does not hold.
inline bool isWritable(const ZEL5_Mesh& mesh, const ZEL5_MeshEdge& edge) {
  const auto isWritten = [&](int ip) { return ip >= 1 && ip <= mesh.np && isUsed(mesh.points[ip]); };
  return isWritten(edge.a) && isWritten(edge.b);
}

// How many of the indices from 1 to last pass the test.
template <class Test>
int countIndices(int last, Test test) {
  int count = 0;
  for (int index = 1; index <= last; ++index) count += test(index) ? 1 : 0;
  return count;
}

inline int countWritableEdges(const ZEL5_Mesh& mesh, int last) {
  return countIndices(last, [&](int ia) { return isWritable(mesh, mesh.edges[ia]); });
}

}  // namespace zel
