/*
 * Writes the mesh, a metric, normals or displacements as Medit text, just as they stand in memory
 * or packed. Each dump goes through the same frame of header, body and end, and the fields choose
 * their points with the same test as the vertices, so that value number n belongs to vertex number
 * n. A mesh and its fields must therefore be dumped with the same packed flag.
 */
#include "common/algebra/vec2.h"
#include "common/core/names.h"
#include "common/io/numbering.h"
#include "common/io/output_file.h"
#include "common/io/solution_output.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

// Opens the file and writes what every dump starts and ends with round its body.
template <class WriteBody>
bool dump(const char* routine, std::string_view stem, const char* ending, WriteBody writeBody) {
  OutputFile out(openFirst(Access::write, stem, {ending}));
  if (!out.checkOpen()) return false;
  out.text("MeshVersionFormatted 1\n\nDimension 2\n\n");
  writeBody(out);
  out.text("End\n");
  return out.close(routine);
}

// The keyword, the number of indices up to last that are kept, and a record for each.
template <class IsKept, class WriteRecord>
void writeSection(const Writer& out, const char* keyword, int last, IsKept isKept, WriteRecord writeRecord) {
  // The count stands before the records, so isKept runs twice over the indices and must give the
  // same answers both times.
  out.text(keyword, "\n ", countIndices(last, isKept), "\n\n");
  for (int index = 1; index <= last; ++index) {
    if (isKept(index)) writeRecord(index);
  }
}

// Unpacked, all points pass, used or not, which keeps record numbers equal to indices. The
// returned test refers to the mesh, which must outlive it.
auto dumpedPoints(const ZEL5_Mesh& mesh, bool packed) {
  return [&mesh, packed](int ip) { return !packed || isUsed(mesh.points[ip]); };
}

void writeMesh(const Writer& out, const ZEL5_Mesh& mesh, bool packed) {
  // Packed output needs the numbers that numberPoints gives. If point 3 is unused, point 4 becomes
  // the third record, and triangles must name it by that number.
  const auto number = [&](int ip) { return packed ? numberOf(mesh, ip) : ip; };
  writeSection(out, "Vertices", mesh.np, dumpedPoints(mesh, packed), [&](int ip) {
    const ZEL5_MeshPoint& point = mesh.points[ip];
    out.line(Fixed{point.c[0]}, Fixed{point.c[1]}, point.ref);
  });
  // Unused triangles are left out in both modes, so a triangle's record number can differ from its
  // index even in an unpacked dump.
  const auto isTria = [&](int k) { return isUsed(mesh.trias[k]); };
  writeSection(out, "Triangles", mesh.nt, isTria, [&](int k) {
    const ZEL5_MeshTriangle& tria = mesh.trias[k];
    out.line(number(tria.v[0]), number(tria.v[1]), number(tria.v[2]), tria.ref);
  });
  const auto isEdge = [&](int ia) { return !packed || isWritable(mesh, mesh.edges[ia]); };
  if (mesh.na != 0) {
    writeSection(out, "Edges", mesh.na, isEdge, [&](int ia) {
      const ZEL5_MeshEdge& edge = mesh.edges[ia];
      out.line(number(edge.a), number(edge.b), edge.ref);
    });
  }
  // Corners must be in use even when unpacked, and the section is left out when there are none.
  const auto isCorner = [&](int ip) { return isUsed(mesh.points[ip]) && (mesh.points[ip].tag & KT_CORNER); };
  if (countIndices(mesh.np, isCorner) != 0) {
    writeSection(out, "Corners", mesh.np, isCorner, [&](int ip) { out.line(number(ip)); });
  }
}

template <class WriteValues>
void writeField(const Writer& out, const ZEL5_Mesh& mesh, bool packed, int type, WriteValues writeValues) {
  const auto isDumped = dumpedPoints(mesh, packed);
  out.text("SolAtVertices\n ", countIndices(mesh.np, isDumped), "\n1 ", type, "\n\n");
  for (int ip = 1; ip <= mesh.np; ++ip) {
    if (isDumped(ip)) writeValues(ip);
  }
}

template <class VectorAt>
void writeVectors(const Writer& out, const ZEL5_Mesh& mesh, bool packed, VectorAt vectorAt) {
  writeField(out, mesh, packed, ZEL5_Vector, [&](int ip) {
    const Vec2 vector = vectorAt(ip);
    out.line(Fixed{vector.x}, Fixed{vector.y});
  });
}

}  // namespace

int ZEL2D_dumpMesh(ZEL5_Mesh* mesh, const char* name, int packed) {
  // Numbering writes to the mesh and has to come before the body, which reads the numbers back.
  if (packed) numberPoints(*mesh);
  return dump(__func__, name, "", [&](const Writer& out) { writeMesh(out, *mesh, packed); });
}

int ZEL2D_dumpMet(const ZEL5_Mesh* mesh, const ZEL5_Sol* met, const char* name, int packed) {
  // One value per point makes a scalar field and three a tensor. With any other size the header
  // and the count are still written, but no values follow, so the check of their extent is
  // skipped.
  const int type = met->size == 1 ? ZEL5_Scalar : met->size == 3 ? ZEL5_Tensor : ZEL5_Notype;
  if (type != ZEL5_Notype && !checkValuesReach(__func__, *met, mesh->np)) return 0;
  // The name is cut before the ending is added: "a.mesh" gives "a.sol".
  return dump(__func__, upToFirst(name, ".mesh"), ".sol", [&](const Writer& out) {
    writeField(out, *mesh, packed, type, [&](int ip) {
      const auto value = [&](int i) { return Fixed{valuesAt(*met, ip)[i]}; };
      if (type == ZEL5_Scalar) out.line(value(0));
      if (type == ZEL5_Tensor) out.line(value(0), value(1), value(2));
    });
  });
}

int ZEL2D_dumpNormals(const ZEL5_Mesh* mesh, const char* name, int packed) {
  return dump(__func__, upToFirst(name, ".mesh"), ".nor.sol", [&](const Writer& out) {
    writeVectors(out, *mesh, packed, [&](int ip) {
      const ZEL5_MeshPoint& point = mesh->points[ip];
      // Points without a normal to show still get a zero vector, as leaving them out would shift
      // all later records.
      return isOnCurve(point) && !isFrozen(point.tag) ? normalAt(point) : Vec2{0, 0};
    });
  });
}

int ZEL2D_dumpDisp(const ZEL5_Mesh* mesh, const ZEL5_Sol* disp, const char* name, int packed) {
  // The size is changed in a copy, since the caller's record is const.
  ZEL5_Sol vectors = *disp;
  vectors.size = 2;  // whatever the record says: it is read, and so checked, as a field of vectors
  if (!checkValuesReach(__func__, vectors, mesh->np)) return 0;
  return dump(__func__, upToFirst(name, ".sol"), ".disp.sol", [&](const Writer& out) {
    writeVectors(out, *mesh, packed, [&](int ip) { return toVec2(valuesAt(vectors, ip)); });
  });
}
