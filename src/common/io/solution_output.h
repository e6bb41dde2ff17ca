// What the writers of solutions share, beside the routines of zel2d/common/files.h.
#pragma once

#include "common/io/output_file.h"
#include "zel2d/types.h"

namespace zel {

// The fields of a Medit solution file: for each its entity, its type, and how many values it writes for an entity.
struct FieldList {
  int count;
  const int *entities, *types, *sizes;

  int countOn(int entity) const;
};

// A field that names no entity lies on the vertices.
constexpr int carrierOf(int entities) { return entities == ZEL5_Noentity ? ZEL5_Vertex : entities; }

// Checks and announces a file of openSolutionToWrite, and writes it up to the first value at the vertices.
[[nodiscard]] bool startSolutionFile(const char* routine, const OutputFile& out, const ZEL5_Mesh& mesh, int ver,
                                     int dim, FieldList fields, int& end);

// Whether the record has values for the entities up to last. If not, prints an error: it belongs to another mesh.
[[nodiscard]] bool checkValuesReach(const char* routine, const ZEL5_Sol& sol, int last);

}  // namespace zel
