// A small mesh with something of every kind, for the file formats to carry.
#pragma once

#include <sstream>

#include "common/core/entities.h"
#include "common/core/records.h"
#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"

namespace zel::test {

using ::testing::ElementsAre;

// Point 2, triangle 1 and quadrilateral 1 are not in use, and edge 1 ends at that point: all numbers shift in a file.
struct Sample : Model {
  Sample()
      : Model({.points = {{0, 0}, {9, 9}, {1, 0}, {1, 1}, {0, 1}, {2.5, 0}, {2.5, 1}},
               .trias = {{{0, 0, 0}}, {{1, 3, 4}, 7}, {{1, 4, 5}, 7}},
               .edges = {{1, 2, 4}, {1, 3, 5}, {4, 5, 6}},
               .quads = {{{0, 0, 0, 0}}, {{3, 6, 7, 4}, 8}}}) {
    mesh->points[2].tag = KT_REMOVED;
    mesh->points[3].tag = KT_CORNER;
    mesh->points[3].ref = 3;
    mesh->points[4].tag = KT_REQUIRED;
    mesh->edges[1].tag |= KT_REQUIRED;
    mesh->edges[3].tag |= KT_REQUIRED;
    for (int16_t& tag : mesh->trias[3].tag) tag = KT_REQUIRED;
    for (int16_t& tag : mesh->quads[2].tag) tag = KT_REQUIRED;
  }
};

// The entities of a loaded mesh with their references, one kind a line.
inline std::string entitiesOf(const ZEL5_Mesh& mesh) {
  std::ostringstream text;
  const auto list = [&](const auto* table, int count, auto print) {
    for (int k = 1; k <= count; ++k) {
      print(table[k]);
      text << ":" << table[k].ref << (isUsed(table[k]) ? ";" : " unused;");
    }
    text << "\n";
  };
  const auto vertices = [&](const auto& element) {
    for (const int ip : element.v) text << ip << " ";
  };
  list(mesh.points, mesh.np, [&](const auto& point) { text << point.c[0] << " " << point.c[1] << " "; });
  list(mesh.edges, mesh.na, [&](const auto& edge) { text << edge.a << " " << edge.b << " "; });
  list(mesh.trias, mesh.nt, vertices);
  list(mesh.quads, mesh.nq, vertices);
  return text.str();
}

constexpr const char* kSampleEntities =
    "0 0 :0;1 0 :3;1 1 :0;0 1 :0;2.5 0 :0;2.5 1 :0;\n1 2 :5;3 4 :6;\n1 2 3 :7;1 3 4 :7;\n2 5 6 3 :8;\n";

inline std::vector<double> valuesOf(const ZEL5_Sol& sol) { return {valuesAt(sol, 1), valuesAt(sol, sol.np + 1)}; }

inline bool isEmpty(const ZEL5_Mesh& mesh) {
  return mesh.np + mesh.na + mesh.nt + mesh.nq + mesh.ne == 0 && !mesh.points && !mesh.trias && !mesh.edges;
}

// Owns an array of solutions of a mesh.
struct SolutionArray {
  explicit SolutionArray(const Model& owner) : mesh(owner.mesh) {}
  SolutionArray(const SolutionArray&) = delete;
  ~SolutionArray() { ZEL5_freeSolutionArray(mesh, &sols); }

  ZEL5_Mesh* mesh;
  ZEL5_Sol* sols = nullptr;
};

// A sound file with one part replaced, and what the reader must say about it.
struct Damage {
  std::string part, replacement, message;
};

// Every test works in a directory of its own.
class InScratchDirectory : public ::testing::Test {
  ScratchDirectory directory_;
};

}  // namespace zel::test
