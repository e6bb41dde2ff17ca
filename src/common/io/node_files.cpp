/*
 * Writes the points and the edges of a mesh as text: a header with the count, then one numbered
 * line for each entity. Both writers open their file through openNodeFile and then call
 * numberPoints, which leaves in aux the number that a point has in the file. numberOf reads it
 * back, so the numbering must come before the first line that names a point. A failed write shows
 * only in the result of the closing call.
 */
#include "common/io/node_files.h"

#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/names.h"
#include "common/io/numbering.h"
#include "zel2d/common/files.h"

using namespace zel;

namespace zel {

int reportNodeFileError(const char* routine, const char* what) {
  printOut("\n  ## Error: %s: unable to %s\n.", routine, what);
  return 0;
}

OutputFile openNodeFile(const char* routine, const ZEL5_Mesh& mesh, const char* name, const char* extension) {
  // A name from the caller goes before the mesh's own; with neither, the result has no file and no
  // name.
  if (!isGiven(name)) name = mesh.nameout;
  if (!isGiven(name)) {
    reportNodeFileError(routine, "save a file without a valid filename");
    return OutputFile(NamedFile{});
  }
  OutputFile out(openFirst(Access::write, upToFirst(name, ".node"), {extension}));
  if (out.checkOpen()) announceOpened(out.name());
  return out;
}

}  // namespace zel

int ZEL5_saveNode(ZEL5_Mesh* mesh, const char* name) {
  constexpr int kDecimals = 15;
  // With nothing to write the call succeeds and no file is created.
  if (mesh->np == 0) return 1;
  OutputFile out = openNodeFile(__func__, *mesh, name, ".node");
  if (!out.file()) return 0;
  const int count = numberPoints(*mesh);
  // The 0 and 1 announce no attributes and one marker per point; the marker is the reference that
  // ends each line.
  out.text(count, " ", mesh->dim, " 0 1\n\n");
  for (const int ip : usedPoints(*mesh)) {
    const ZEL5_MeshPoint& point = mesh->points[ip];
    out.text(numberOf(*mesh, ip), " ");
    for (const double coordinate : std::span(point.c, mesh->dim)) out.text(" ", Fixed{coordinate, kDecimals});
    out.text(" ", point.ref, "\n");
  }
  printCount("VERTICES", count);
  return out.close(__func__);
}

int ZEL5_saveEdge(ZEL5_Mesh* mesh, const char* name, const char* extension) {
  if (!mesh->edges || mesh->na == 0) return 1;
  OutputFile out = openNodeFile(__func__, *mesh, name, extension);
  if (!out.file()) return 0;
  // Called for the numbers it leaves in aux; the edges below need them, the count they do not.
  numberPoints(*mesh);
  const int last = static_cast<int>(tableLength(mesh->edges)) - 1;
  const int count = countWritableEdges(*mesh, last);
  const bool isPoly = std::string_view(extension) == ".poly";
  // A .poly file starts with its points; a count of 0 says that they are in a .node file.
  if (isPoly) out.line(0, mesh->dim, 0, 1);
  out.line(count, 1);
  int number = 0;
  for (const ZEL5_MeshEdge& edge : std::span(mesh->edges + 1, last)) {
    // Only written edges advance the number, so it runs from 1 to count without gaps, as
    // countWritableEdges applies the same test.
    if (isWritable(*mesh, edge)) out.line(++number, numberOf(*mesh, edge.a), numberOf(*mesh, edge.b), edge.ref);
  }
  // The .poly format ends with its holes, here none.
  if (isPoly) out.text("0 \n");
  printOut("     NUMBER OF EDGES       %8d\n", count);
  return out.close(__func__);
}
