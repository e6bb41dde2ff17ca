/*
 * Writes the vertices, references, tags and edges of the triangles to a text file for debugging.
 */
#include "common/io/output_file.h"
#include "zel2d/common/debugging.h"

using namespace zel;

int ZEL5_dumpTriangles(const ZEL5_Mesh* mesh, const char* fileName) {
  OutputFile out(openFirst(Access::write, fileName));
  if (!out.checkOpen()) return 0;
  out.text("----------> ", mesh->nt, " TRIANGLES <----------\n");
  // Triangles are numbered from 1, and the loop takes every slot up to nt, with no test for unused
  // ones.
  for (int k = 1; k <= mesh->nt; ++k) {
    const ZEL5_MeshTriangle& tria = mesh->trias[k];
    out.line("num", k, "->", tria.v[0], tria.v[1], tria.v[2]);
    out.line("ref   ->", tria.ref);
    out.line("tag   ->", tria.tag[0], tria.tag[1], tria.tag[2]);
    out.line("edg   ->", tria.edg[0], tria.edg[1], tria.edg[2]);
    out.text("\n");
  }
  out.text("---------> END TRIANGLES <--------\n");
  return out.close(__func__);
}
