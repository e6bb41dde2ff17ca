/*
 * Writes the used part of the mesh as a Medit file, text or binary, with lists of corners and
 * required entities. MeshWriter decides what each section holds, and SectionWriter counts, sizes
 * and numbers the records. Unused entries are left out, so points must be numbered before writing,
 * and elements refer to those numbers instead of indices. A section that does not fit stops all
 * later ones, and the failure shows only at the end.
 */
#include "common/core/messages.h"
#include "common/io/medit_format.h"
#include "common/io/numbering.h"
#include "zel2d/files.h"

using namespace zel;

namespace {

constexpr int kIntBytes = 4;
// Goes with the double precision that ZEL2D_saveMesh sets as the version; the section sizes depend
// on both.
constexpr int kRealBytes = 8;

// The records of one kind that were written, and the required ones among them.
struct Written {
  int all = 0, required = 0;
};

// Writes sections until one does not fit in a binary file.
class SectionWriter {
 public:
  explicit SectionWriter(const Writer& out) : out_(out) {}

  // One record for each index up to last that is kept. Returns their number. Only the vertices' section may be empty.
  template <class IsKept, class WriteRecord>
  int records(medit::Keyword keyword, int recordBytes, int last, IsKept isKept, WriteRecord writeRecord) {
    // Counted in advance, since both the size of the section and the number of records come before
    // the records.
    const int count = countIndices(last, isKept);
    if (count == 0 && keyword.code != medit::kVertices.code) return 0;
    // The size covers the count and the records: three edges of 12 bytes give 4 + 36 = 40. The
    // product is taken in 64 bits because large meshes can exceed an int.
    if (!start(keyword, kIntBytes + int64_t{recordBytes} * count)) return 0;
    out_.record(count);
    for (int index = 1; index <= last; ++index) {
      if (isKept(index)) writeRecord(index);
    }
    return count;
  }

  // The numbers that the listed records have among those that are kept. Returns how many are listed.
  template <class IsKept, class IsListed>
  int list(medit::Keyword keyword, int last, IsKept isKept, IsListed isListed) {
    // Both counters live on between calls, so the whole list costs one pass over the indices. This
    // works only because records visits them in ascending order. If 1, 3 and 4 are kept and 4 is
    // listed, the count steps over 2 and writes 3.
    int passed = 0, number = 0;
    const auto writeNumber = [&](int index) {
      while (passed < index) number += isKept(++passed) ? 1 : 0;
      out_.record(number);
    };
    return records(
        keyword, kIntBytes, last, [&](int index) { return isKept(index) && isListed(index); }, writeNumber);
  }

  // Whether all sections have fitted.
  [[nodiscard]] bool finish() { return start(medit::kEnd, 0); }

 private:
  bool start(medit::Keyword keyword, int64_t bytes) {
    // Once false, fits_ stays false and no further section is started, so callers need not check
    // each one.
    return fits_ = fits_ && medit::startSection(out_, keyword, end_, bytes);
  }

  const Writer& out_;
  int end_ = medit::kHeaderBytes;
  bool fits_ = true;
};

// Keeps references to the output and the mesh, which must outlive it. The counts are filled by
// write, so printCounts makes sense only afterwards.
class MeshWriter {
 public:
  MeshWriter(const Writer& out, const ZEL5_Mesh& mesh) : out_(out), mesh_(mesh), sections_(out) {}

  [[nodiscard]] bool write() {
    writeHeader();
    writePoints();
    writeEdges();
    trias_ = writeElements(medit::kTriangles, medit::kRequiredTriangles, mesh_.trias, mesh_.nt);
    quads_ = writeElements(medit::kQuadrilaterals, medit::kRequiredQuadrilaterals, mesh_.quads, mesh_.nq);
    // The single check for all sections above, as a misfit is remembered.
    return sections_.finish();
  }

  void printCounts() const {
    printOut("     NUMBER OF VERTICES       %8d   CORNERS   %8d   REQUIRED %8d\n", points_.all, corners_,
             points_.required);
    const auto print = [](const char* entities, int all, int required) {
      if (all != 0) printOut("     NUMBER OF %-14s %8d   REQUIRED  %8d\n", entities, all, required);
    };
    print("EDGES", edges_.all, edges_.required);
    print("TRIANGLES", mesh_.nt, trias_.required);
    print("QUADRILATERALS", quads_.all, quads_.required);
  }

 private:
  void writeHeader() const {
    if (out_.isBinary()) {
      medit::writeBinaryHeader(out_, mesh_.ver, dim_);
    } else {
      out_.text(medit::kVersion.text, " ", mesh_.ver, "\n\n\n", medit::kDimension.text, " ", dim_, "\n ");
    }
  }

  void writePoints() {
    const ZEL5_MeshPoint* points = mesh_.points;
    const auto isKept = [&](int ip) { return isUsed(points[ip]); };
    points_.all = sections_.records(medit::kVertices, dim_ * kRealBytes + kIntBytes, mesh_.np, isKept, [&](int ip) {
      const ZEL5_MeshPoint& point = points[ip];
      // In three dimensions a zero height is added. The record size given above follows: 20 bytes
      // for two coordinates and a reference, 28 for three.
      dim_ == 3 ? out_.record(point.c[0], point.c[1], 0.0, point.ref) : out_.record(point.c[0], point.c[1], point.ref);
    });
    corners_ = sections_.list(medit::kCorners, mesh_.np, isKept, [&](int ip) { return points[ip].tag & KT_CORNER; });
    points_.required = sections_.list(medit::kRequiredVertices, mesh_.np, isKept, [&](int ip) {
      // With nosurf set, a required point that also has KT_NOSURF is left out of the list.
      return isRequired(points[ip]) && !(mesh_.params.nosurf && (points[ip].tag & KT_NOSURF));
    });
  }

  void writeEdges() {
    const ZEL5_MeshEdge* edges = mesh_.edges;
    const auto isKept = [&](int ia) { return isWritable(mesh_, edges[ia]); };
    edges_.all = sections_.records(medit::kEdges, 3 * kIntBytes, mesh_.na, isKept, [&](int ia) {
      out_.record(numberOf(mesh_, edges[ia].a), numberOf(mesh_, edges[ia].b), edges[ia].ref);
    });
    edges_.required =
        sections_.list(medit::kRequiredEdges, mesh_.na, isKept, [&](int ia) { return isRequired(edges[ia].tag); });
  }

  template <class Element>
  Written writeElements(medit::Keyword keyword, medit::Keyword requiredKeyword, const Element* table, int last) {
    const auto isKept = [&](int k) { return isUsed(table[k]); };
    // The size comes from the element type: a triangle takes 3 * 4 + 4 = 16 bytes, a quadrilateral
    // 20.
    const int all = sections_.records(keyword, sizeof(Element::v) + kIntBytes, last, isKept, [&](int k) {
      const std::span vertices(table[k].v);
      // The first vertex opens the record and the rest are added one by one, so the loop fits any
      // number of vertices.
      out_.startRecord(numberOf(mesh_, vertices.front()));
      for (const int ip : vertices.subspan(1)) out_.add(numberOf(mesh_, ip));
      out_.add(table[k].ref);
      out_.endRecord();
    });
    return {all, sections_.list(requiredKeyword, last, isKept, [&](int k) { return isRequired(table[k]); })};
  }

  const Writer& out_;
  const ZEL5_Mesh& mesh_;
  // Initialised from mesh_, so it must stay declared after it.
  const int dim_ = medit::outputDimension(mesh_);
  SectionWriter sections_;
  Written points_, edges_, trias_, quads_;
  int corners_ = 0;
};

}  // namespace

int ZEL2D_saveMesh(ZEL5_Mesh* mesh, const char* name) {
  // Set before the header is written, which states this version.
  mesh->ver = medit::kDoublePrecision;
  OutputFile out(openEitherForm(Access::write, name, ".mesh", ".meshb"));
  if (!out.file() && !contains(name, ".mesh")) return 0;  // of two names tried, neither is reported
  if (!out.checkOpen()) return 0;
  announceOpened(out.name(), mesh->params.verbosity);
  // Must come before the writer runs, because edges and elements look up the numbers of their
  // points.
  numberPoints(*mesh);
  MeshWriter writer(out, *mesh);
  if (!writer.write()) return medit::reportTooLarge(__func__, out);
  if (loudness(*mesh) > 4) writer.printCounts();
  return out.close(__func__);
}
