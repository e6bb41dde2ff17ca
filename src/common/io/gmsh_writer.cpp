/*
 * Writes a mesh and its fields as a Gmsh file, in text or binary. ZEL5_saveMshMesh checks the
 * fields, opens the file, numbers the entities, and then writes the format, the nodes, the
 * elements and the fields in turn. Each count stands ahead of its records, so the loops that write
 * must visit exactly the entities that numberEntities counted. Vertices are written by the numbers
 * it gave them, not by their place in the table.
 */
#include <algorithm>
#include <cstdlib>

#include "common/core/messages.h"
#include "common/core/names.h"
#include "common/io/gmsh_format.h"
#include "common/io/numbering.h"
#include "common/io/output_file.h"
#include "common/io/solution_output.h"
#include "zel2d/common/files.h"

using namespace zel;

namespace {

struct Counts {
  int points, edges, trias, quads, tetras, prisms;
};

// A line feed separates binary records from the keyword that ends their section.
void endSection(const Writer& out, const char* name) { out.text(out.isBinary() ? "\n" : "", "$End", name, "\n"); }

void writeFormat(const Writer& out) {
  // The 8 is the size of a real in bytes, from which the reader derives the precision.
  out.text("$MeshFormat\n2.2 ", out.isBinary() ? 1 : 0, " 8\n");
  // The reader compares this integer with 1 to find the byte order.
  if (out.isBinary()) out.raw(1);
  endSection(out, "MeshFormat");
}

void writeNodes(const Writer& out, const ZEL5_Mesh& mesh, int count) {
  out.text(gmsh::kNodes, "\n", count, "\n");
  for (const int ip : usedPoints(mesh)) {
    out.add(numberOf(mesh, ip));
    out.add(mesh.points[ip].c);
    out.endRecord();
  }
  endSection(out, "Nodes");
}

// Numbers the elements through all groups.
class ElementWriter {
 public:
  ElementWriter(const Writer& out, const ZEL5_Mesh& mesh) : out_(out), mesh_(mesh) {}

  void startGroup(gmsh::ElementType type, int count) {
    type_ = type;
    // In binary, type, count and number of tags stand once before the group; in text, write
    // repeats type and tags for each element. An empty group gets no header, except that of the
    // points, which a reader takes as a block of 0 elements.
    if (out_.isBinary() && (count != 0 || type == gmsh::kPoint)) out_.raw(type_, count, gmsh::kLeastElementTags);
  }

  void write(int ref, std::span<const int> vertices) {
    out_.startRecord(++number_);
    if (!out_.isBinary()) out_.text(" ", type_, " ", gmsh::kLeastElementTags);
    // Both tags carry the reference, of which the first is the one that counts as such.
    for (int tag = 0; tag < gmsh::kLeastElementTags; ++tag) out_.add(ref);
    for (const int ip : vertices) out_.add(numberOf(mesh_, ip));
    out_.endRecord();
  }

  template <class Element>
  void writeGroup(gmsh::ElementType type, int count, const Element* table, int last) {
    startGroup(type, count);
    for (int k = 1; k <= last; ++k) {
      // Must skip the same elements as the count given to startGroup, or a binary reader would
      // take the next header for an element.
      if (isUsed(table[k])) write(table[k].ref, table[k].v);
    }
  }

 private:
  const Writer& out_;
  const ZEL5_Mesh& mesh_;
  int type_ = 0;
  int number_ = 0;
};

void writeElements(const Writer& out, const ZEL5_Mesh& mesh, const Counts& n) {
  out.text(gmsh::kElements, "\n", n.points + n.edges + n.trias + n.quads + n.tetras + n.prisms, "\n");
  ElementWriter elements(out, mesh);
  elements.startGroup(gmsh::kPoint, n.points);
  // Each point in use is also written as an element, because the nodes section has room for its
  // number and coordinates but not for its reference.
  for (const int ip : usedPoints(mesh)) elements.write(static_cast<int>(std::llabs(mesh.points[ip].ref)), {&ip, 1});
  elements.startGroup(gmsh::kEdge, n.edges);
  for (const int ia : usedEdges(mesh)) {
    const ZEL5_MeshEdge& edge = mesh.edges[ia];
    // The same condition as in countWritableEdges, on which the announced number rests.
    if (isWritable(mesh, edge)) elements.write(edge.ref, std::array{edge.a, edge.b});
  }
  elements.writeGroup(gmsh::kTriangle, n.trias, mesh.trias, mesh.nt);
  elements.writeGroup(gmsh::kQuadrilateral, n.quads, mesh.quads, mesh.nq);
  elements.writeGroup(gmsh::kTetrahedron, n.tetras, mesh.tetras, mesh.ne);
  elements.writeGroup(gmsh::kPrism, n.prisms, mesh.prisms, mesh.npr);
  endSection(out, "Elements");
}

Counts numberEntities(ZEL5_Mesh& mesh) {
  // The members are initialised in the order written, so the points are numbered before the edges
  // are counted.
  return {.points = numberPoints(mesh),
          .edges = countWritableEdges(mesh, mesh.na),
          .trias = countOf(usedTrias(mesh)),
          .quads = countOf(usedQuads(mesh)),
          .tetras = countOf(usedTetras(mesh)),
          .prisms = countOf(UsedIndices(mesh.prisms, mesh.npr))};
}

void printCounts(const Counts& n) {
  printCount("VERTICES", n.points);
  printCount("TETRAHEDRA", n.tetras);
  printCountIfAny("PRISMS", n.prisms);
  printCountIfAny("TRIANGLES", n.trias);
  printCountIfAny("QUADRILATERALS", n.quads);
  printCountIfAny("EDGES", n.edges);
}

int componentCount(const ZEL5_Sol& sol) {
  // The file takes 1, 3 or 9 components. In the plane, sizes 1, 2, 3 and 4 become 1, 3, 9 and 9;
  // in space, sizes 1, 3, 6 and 9 become 1, 3, 9 and 9.
  return sol.size == 1 ? 1 : sol.size == sol.dim ? 3 : gmsh::kTensorComponents;
}

// A tensor of the plane becomes one of space with t8 = 1.
gmsh::Components componentsAt(const ZEL5_Mesh& mesh, const ZEL5_Sol& sol, int ip, bool isMetric) {
  // The zeros fill the third component of a vector of the plane.
  gmsh::Components v{};
  std::copy_n(valuesAt(sol, ip), std::min(sol.size, gmsh::kTensorComponents), v.begin());
  // The values 2, 0.5 and 3 become the rows 2 0.5 0, 0.5 3 0 and 0 0 1. The 1 keeps the
  // determinant equal to that of the plane tensor.
  if (sol.dim == 2 && sol.size == 3) return {v[0], v[1], 0, v[1], v[2], 0, 0, 0, 1};
  if (sol.dim == 2 && sol.size == 4) return {v[0], v[1], 0, v[2], v[3], 0, 0, 0, 1};
  if (sol.dim != 3 || sol.size != 6) return v;
  if (isMetric) ZEL5_metricToSaveAtPoint(&mesh, &sol, ip, v.data());
  // Spreads the upper triangle over the full matrix, the reverse of what selectComponents keeps
  // when reading.
  return {v[0], v[1], v[2], v[1], v[3], v[4], v[2], v[4], v[5]};
}

void writeField(const Writer& out, const ZEL5_Mesh& mesh, const ZEL5_Sol& sol, int points, bool isMetric) {
  const int count = componentCount(sol);
  const std::string_view name = sol.namein ? baseName(sol.namein) : "solution";
  out.text(gmsh::kNodeData, "\n1\n\"", name, isMetric ? gmsh::kMetricMark : "", "\"\n");
  // One real tag, 0.0, and three integer tags: time step 0, the components and the number of
  // nodes.
  out.text("1\n0.0\n3\n0\n", count, "\n", points, "\n");
  for (const int ip : usedPoints(mesh)) {
    const gmsh::Components components = componentsAt(mesh, sol, ip, isMetric);
    out.startRecord(numberOf(mesh, ip));
    out.add(std::span(components).first(count));
    if (count == gmsh::kTensorComponents) out.text(out.isBinary() ? "" : " ");
    out.endRecord();
  }
  endSection(out, "NodeData");
}

std::span<const ZEL5_Sol> fieldsToWrite(const ZEL5_Mesh& mesh, ZEL5_Sol* const* sols, bool isMetric) {
  if (!sols || !*sols) return {};
  // A metric is a single record, left out if it has no points; otherwise there are mesh.nsols
  // records.
  return std::span(*sols, !isMetric ? mesh.nsols : (*sols)->np != 0 ? 1 : 0);
}

}  // namespace

int ZEL5_saveMshMesh(ZEL5_Mesh* mesh, ZEL5_Sol* const* sols, const char* name, int metric) {
  const auto fields = fieldsToWrite(*mesh, sols, metric);
  for (const ZEL5_Sol& sol : fields) {
    // Done before opening, so that a field that is too short does not cost the user an existing
    // file.
    if (sol.values && !checkValuesReach(__func__, sol, mesh->np)) return 0;
  }
  OutputFile out(openEitherForm(Access::write, name, gmsh::kTextExtension, gmsh::kBinaryExtension));
  if (!out.checkOpen()) return 0;
  announceOpened(out.name(), mesh->params.verbosity);

  const Counts counts = numberEntities(*mesh);  // puts the vertices of the elements in use first
  if (mesh->dim == 2) {
    // All three coordinates are written, so the third is cleared, in the mesh itself. The points
    // in use are known only after the numbering above.
    for (const int ip : usedPoints(*mesh)) mesh->points[ip].c[2] = 0;
  }
  writeFormat(out);
  writeNodes(out, *mesh, counts.points);
  writeElements(out, *mesh, counts);
  if (loudness(*mesh) > 3) printCounts(counts);
  for (const ZEL5_Sol& sol : fields) {
    if (sol.values) {
      writeField(out, *mesh, sol, counts.points, metric);
    } else if (static Once once; once.first()) {
      printErr("  ## Warning: %s: missing data for at least 1 solution. Skipped.\n", __func__);
    }
  }
  return out.close(__func__);
}
