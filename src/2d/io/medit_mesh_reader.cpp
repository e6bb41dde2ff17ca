/*
 * Reads a Medit mesh, text or binary, into the 2D tables. A survey first finds the position and
 * count of each section, the tables are allocated from these counts, and the sections are then
 * read by jumping to their positions, whatever their order in the file. Points come first,
 * elements next and tags last, because elements put points in use and the tags are added to what
 * is already there.
 */
#include "2d/io/medit_survey.h"
#include "2d/store/capacities.h"
#include "common/core/entities.h"
#include "common/core/messages.h"
#include "common/io/loaded_mesh.h"
#include "zel2d/files.h"

using namespace zel;
using medit::Section;
using medit::Survey;

namespace {

// The helpers report under this name, as __func__ would give their own.
constexpr const char* kRoutine = "ZEL2D_loadMesh";

// An absent section has the count 0 and succeeds without moving in the file. Otherwise the reader
// moves to the surveyed position and stops at the first entry that fails.
template <class ReadEntry>
bool readSection(RecordReader& in, const Section& section, ReadEntry readEntry) {
  if (section.count == 0) return true;
  return in.moveTo(section.position) && in.readEntries(section.keyword.text, section.count, readEntry);
}

// A point is not in use until something names it.
bool readVertices(RecordReader& in, const Section& section, ZEL5_Mesh& mesh) {
  const bool isSpatial = medit::inputDimension(mesh) == 3;
  if (isSpatial && in.encoding.binary && in.encoding.single) {
    printErr("  ## Warning: %s: binary not available with -msh option.\n", kRoutine);
    return false;
  }
  // In a text file with three coordinates, the third is read past so that the reference comes
  // next.
  const int dropped = isSpatial && !in.encoding.binary ? 1 : 0;
  return readSection(in, section, [&](int ip) {
    ZEL5_MeshPoint& point = mesh.points[ip];
    // This overwrites the whole tag, so the vertices must be read before anything marks points as
    // used, corner or required.
    point.tag = KT_REMOVED;
    return in.readCoordinates({point.c, 2}) && in.skipReals(dropped) && in.readReference(point.ref);
  });
}

bool readEdges(RecordReader& in, const Section& section, ZEL5_Mesh& mesh) {
  return readSection(in, section, [&](int ia) {
    ZEL5_MeshEdge& edge = mesh.edges[ia];
    // Edges from the file start as reference and boundary edges; readTags may later add the
    // required flag.
    edge.tag = KT_REFERENCE | KT_BDY;
    return in.readIndex(edge.a, "vertex", mesh.np) && in.readIndex(edge.b, "vertex", mesh.np) &&
           in.readReference(edge.ref);
  });
}

// The length of v sets how many vertices are read, so one body serves triangles and
// quadrilaterals.
template <class Element>
bool readElements(RecordReader& in, const Section& section, Element* table, int np) {
  return readSection(in, section,
                     [&](int k) { return in.readIndices(table[k].v, "vertex", np) && in.readReference(table[k].ref); });
}

template <class Element>
bool readRequiredElements(RecordReader& in, const Section& section, Element* table, int count, const char* kind) {
  // Without elements the list has nothing to refer to and is not read at all.
  if (count == 0) return true;
  return readSection(in, section, [&](int) {
    int k = 0;
    if (!in.read(k)) return false;
    // A number outside 1 to count only brings a warning and the load goes on: with 10 triangles,
    // number 11 is ignored. A valid number marks all sides of the element as required.
    if (k >= 1 && k <= count) {
      for (int16_t& tag : table[k].tag) tag |= KT_REQUIRED;
    } else {
      reportWarning(kRoutine, "required %s number %8d ignored.\n", kind, k);
    }
    return true;
  });
}

bool readTrias(RecordReader& in, const Survey& survey, ZEL5_Mesh& mesh) {
  if (!readElements(in, survey.trias, mesh.trias, mesh.np)) return false;
  reportReoriented(adoptPlanarTrias(mesh));
  // Without triangles, all points are put in use, including those that no quadrilateral or list
  // names.
  if (mesh.nt == 0) markAllPointsUsed(mesh);
  return readRequiredElements(in, survey.requiredTrias, mesh.trias, mesh.nt, "triangle");
}

bool readQuads(RecordReader& in, const Survey& survey, ZEL5_Mesh& mesh) {
  if (!readElements(in, survey.quads, mesh.quads, mesh.np)) return false;
  // Quadrilaterals put their vertices in use too, so that these points survive even if no triangle
  // has them.
  for (int k = 1; k <= mesh.nq; ++k) markVerticesUsed(mesh, mesh.quads[k].v);
  return readRequiredElements(in, survey.requiredQuads, mesh.quads, mesh.nq, "quadrilaterals");
}

// A list of entity numbers, each of which goes to mark.
template <class Mark>
bool readList(RecordReader& in, const Section& section, const char* entity, int count, Mark mark) {
  return readSection(in, section, [&](int) {
    int index = 0;
    // Unlike a bad number in a list of required elements, a failed read here ends the load.
    if (!in.readIndex(index, entity, count)) return false;
    mark(index);
    return true;
  });
}

bool readTags(RecordReader& in, const Survey& survey, ZEL5_Mesh& mesh) {
  const auto markCorner = [&](int ip) { mesh.points[ip].tag |= KT_CORNER; };
  // A required vertex is also put in use, so it stays even if no element has it. A corner is not:
  // the mark alone does not keep a point.
  const auto requirePoint = [&](int ip) {
    mesh.points[ip].tag |= KT_REQUIRED;
    markUsed(mesh.points[ip]);
  };
  const auto requireEdge = [&](int ia) { mesh.edges[ia].tag |= KT_REQUIRED; };
  return readList(in, survey.corners, "vertex", mesh.np, markCorner) &&
         readList(in, survey.requiredVertices, "vertex", mesh.np, requirePoint) &&
         readList(in, survey.requiredEdges, "edge", mesh.na, requireEdge);
}

bool allocateFor(const Survey& survey, ZEL5_Mesh& mesh) {
  // A mesh without points is an error, whereas the other sections may be missing.
  if (survey.vertices.count == 0) {
    printOut("  ** MISSING DATA : no point\n");
    return false;
  }
  mesh.ver = survey.version;
  mesh.dim = 2;
  // These counts must be set before the allocation at the end, which sizes the tables from them.
  mesh.np = survey.vertices.count;
  mesh.na = survey.edges.count;
  mesh.nt = survey.trias.count;
  mesh.nq = survey.quads.count;
  mesh.nBdyPoints = 0;
  restartCursors(mesh);
  return ZEL2D_limitsAndAlloc(&mesh);
}

void printCounts(const Survey& survey) {
  printOut("     NUMBER OF VERTICES       %8d  CORNERS    %6d\n", survey.vertices.count, survey.corners.count);
  printCount("TRIANGLES", survey.trias.count);
  printCountIfAny("QUADRILATERALS", survey.quads.count);
  printCountIfAny("EDGES", survey.edges.count);
  // Delays the heading until a row has something to show: with two required edges and no required
  // vertices it is printed just above the row of edges.
  Once heading;
  for (const auto& [entities, count] : {std::pair{"VERTICES", survey.requiredVertices.count},
                                        {"EDGES", survey.requiredEdges.count},
                                        {"TRIANGLES", survey.requiredTrias.count},
                                        {"QUADRILATERALS", survey.requiredQuads.count}}) {
    if (count == 0) continue;
    if (heading.first()) printOut("     NUMBER OF REQUIRED ENTITIES: \n");
    printOut("               %-14s %8d \n", entities, count);
  }
  if (survey.corners.count != 0) printOut("     NUMBER OF CORNERS        %8d \n", survey.corners.count);
}

bool readMesh(RecordReader& in, ZEL5_Mesh& mesh) {
  const auto survey = medit::surveyMesh(in, mesh);
  if (!survey || !allocateFor(*survey, mesh)) return false;
  if (!readVertices(in, survey->vertices, mesh) || !readEdges(in, survey->edges, mesh)) return false;
  if (!readTrias(in, *survey, mesh) || !readQuads(in, *survey, mesh) || !readTags(in, *survey, mesh)) return false;
  // Reported once for the whole file, after all sections have been read.
  reportNegativeReferences(in.negativeReferences(), "\n                   ");
  if (loudness(mesh) > 3) printCounts(*survey);
  return true;
}

}  // namespace

int ZEL2D_loadMesh(ZEL5_Mesh* mesh, const char* name) {
  const NamedFile opened = openEitherForm(Access::read, name, ".mesh", ".meshb");
  // Leaves before the mesh is cleared, so a missing file costs the caller nothing. From the next
  // line on the old contents are gone, and a failure midway clears the partly read mesh again.
  if (!opened.file && opened.failure() == kNotFound) return kNotFound;
  clearMesh(*mesh);
  if (!opened.file) return kUnreadable;
  announceOpened(opened.name.get(), mesh->params.verbosity);
  RecordReader in(opened.file.get(), kRoutine, {.binary = opened.binary});
  if (readMesh(in, *mesh)) return kLoaded;
  clearMesh(*mesh);
  return kUnreadable;
}
