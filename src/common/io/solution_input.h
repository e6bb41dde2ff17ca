// What the readers of solutions share, beside the routines of zel2d/common/files.h.
#pragma once

#include <span>

#include "common/io/record_reader.h"
#include "zel2d/types.h"

namespace zel {

// Reads the values of vertex k from a Medit file: kLoaded or kUnreadable.
int readVertexValues(const char* routine, FILE* file, Encoding encoding, int k, std::span<double> values);

// Whether a field has as many vertices as the mesh. If not, says so.
[[nodiscard]] bool checkVertexCount(const ZEL5_Mesh& mesh, int count);

// For a reader that takes one field.
void reportSeveralSolutions(int count);

// Replaces the array, with all that its records hold, by count empty records. After a failure there is none.
[[nodiscard]] bool renewSolutionArray(ZEL5_Mesh& mesh, ZEL5_Sol*& array, int count);
void dropSolutionArray(ZEL5_Mesh& mesh, ZEL5_Sol*& array);

}  // namespace zel
