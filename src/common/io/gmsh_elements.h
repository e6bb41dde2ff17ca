// The element records of a Gmsh file.
#pragma once

#include "common/io/record_reader.h"
#include "zel2d/types.h"

namespace zel::gmsh {

// Reads count elements into the tables that were sized for them. In level-set mode it drops those of an earlier level,
// and shrinks their table.
[[nodiscard]] bool readElements(RecordReader& in, ZEL5_Mesh& mesh, int count);

}  // namespace zel::gmsh
