// What the writers of the node files share.
#pragma once

#include "common/io/output_file.h"
#include "zel2d/types.h"

namespace zel {

// Opens and announces the member of the family that has this extension. If the result has no file, it has said why.
[[nodiscard]] OutputFile openNodeFile(const char* routine, const ZEL5_Mesh& mesh, const char* name,
                                      const char* extension);

// These writers print their errors on standard output. Always 0.
int reportNodeFileError(const char* routine, const char* what);

}  // namespace zel
