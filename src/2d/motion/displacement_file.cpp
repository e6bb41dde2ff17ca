/*
 * Writes a displacement as a text solution, one vector to a line, under a name derived from that
 * of its input.
 */
#include "2d/motion/displacement_file.h"

#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/core/names.h"
#include "common/io/output_file.h"

using namespace zel;

namespace {

// A ".sol" in the name of a directory is no extension.
std::string_view stemOf(std::string_view path) {
  // The search starts at the base name: "run.sol/body.sol" gives "run.sol/body". Without the
  // extension, find returns npos and the whole path stays.
  return path.substr(0, path.find(".sol", path.size() - baseName(path).size()));
}

}  // namespace

int ZEL2D_saveDisp(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp) {
  // An empty displacement passes whatever its size, since it has no vectors to write.
  if (!disp->namein || (disp->np > 0 && disp->size != mesh->dim)) {
    reportError(__func__, "a displacement needs a name, and a vector at each point.\n");
    return 0;
  }
  OutputFile out(openFirst(Access::write, stemOf(disp->namein), {".o.disp.sol"}));
  if (!out.checkOpen()) return 0;

  out.text("MeshVersionFormatted 1\n\nDimension\n", disp->dim, "\n\n");
  out.text("SolAtVertices\n", disp->np, "\n 1 2\n");
  for (int ip = 1; ip <= disp->np; ++ip) {
    for (int j = 0; j < mesh->dim; ++j) out.text(" ", Fixed{valuesAt(*disp, ip)[j]});
    out.text("\n");
  }
  out.text("\nEnd");
  return out.close(__func__);
}
