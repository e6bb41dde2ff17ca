// What the common layer reads and writes for surface and volume meshes.
#include <climits>

#include "common/core/budget.h"
#include "common/core/entities.h"
#include "common/io/file.h"
#include "common/io/gmsh_reader.h"
#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

// One tetrahedron, given inside out, with a prism and a triangle; the tensor 1 to 6 at every point.
struct Solid : Model {
  Solid() : Model(Shape{.points = {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, .trias = {{{1, 2, 3}, 10}}}) {
    mesh->dim = met->dim = 3;
    // The shape is flat, so the fourth point is lifted here from the origin to (0, 0, 1).
    mesh->points[4].c[2] = 1;
    mesh->ne = mesh->npr = 1;
    // The element tables live in this object; slot 0 is a filler because elements are numbered
    // from 1.
    mesh->tetras = tetras;
    mesh->prisms = prisms;
    met->size = 6;
    met->np = 4;
    // Five slots of six values: slot 0 is unused, as for the points.
    EXPECT_TRUE(allocateTable(*mesh, met->values, 5 * 6, "values"));
    for (int i = 0; i < 5 * 6; ++i) met->values[i] = 1 + i % 6;
  }

  ZEL5_MeshTetra tetras[2]{{}, {.quality = 0, .v = {1, 2, 4, 3}, .ref = 5}};
  ZEL5_MeshPrism prisms[2]{{}, {.v = {1, 2, 3, 4, 4, 4}, .ref = 6}};
};

// Copies the range from the values of ip up to those of ip + 1, so the length follows the size of
// the solution.
std::vector<double> tensorAt(const ZEL5_Sol& sol, int ip) { return {valuesAt(sol, ip), valuesAt(sol, ip + 1)}; }

TEST(SpatialFiles, TensorsTravelInMeditOrder) {
  const ScratchDirectory directory;
  const Solid solid;
  const int entities[] = {ZEL5_Vertex, ZEL5_Tetrahedron}, types[] = {ZEL5_Tensor, ZEL5_Scalar}, sizes[] = {6, 1};
  FILE* file = nullptr;
  int binary = 1, end = 0;
  ASSERT_TRUE(ZEL5_openSolAndWriteHeader(solid.mesh, "a", &file, 2, &binary, &end, 0, 3, 2, entities, types, sizes));
  ZEL5_writeVertexSolDouble(solid.mesh, solid.met, file, binary, 1, 1);
  EXPECT_TRUE(ZEL5_writeSolAtTetrahedraHeader(solid.mesh, file, 2, binary, &end, 2, 1, entities, types, sizes));
  // INT_MAX - 27 + 28 is one more than an int holds, so the header must be refused. The text
  // expected at the end of the file shows that the refused call writes nothing.
  end = INT_MAX - 27;  // the block would take 28 bytes
  EXPECT_FALSE(ZEL5_writeSolAtTetrahedraHeader(solid.mesh, file, 2, 1, &end, 2, 1, entities, types, sizes));
  std::fclose(file);
  // Memory holds 1 2 3 4 5 6 as m11 m12 m13 m22 m23 m33. The file has m22 before m13, hence 1 2 4
  // 3 5 6.
  EXPECT_THAT(readFile("a.sol"),
              ::testing::EndsWith("SolAtVertices\n4\n1 3\n 1 2 4 3 5 6\n\nSolAtTetrahedra\n1\n1 1\n"));

  for (const auto read : {ZEL5_readVertexSolFloat, ZEL5_readVertexSolDouble}) {
    int ver, swap, np, dim, nfields, *found;
    long position;
    ASSERT_EQ(
        ZEL5_openSolAndReadHeader("a", 3, &file, &ver, &binary, &swap, &np, &dim, &nfields, &found, &position, -1), 1);
    const File owner(file);
    EXPECT_EQ(Scratch<int>(found)[0], ZEL5_Tensor);
    EXPECT_EQ(position, std::ftell(file));
    // Wipes the tensor before each reader runs, so the values checked below can come neither from
    // the setup nor from the reader before.
    std::fill_n(valuesAt(*solid.met, 2), 6, 0);
    EXPECT_EQ(read(solid.met, file, binary, swap, 2), 1);
    EXPECT_THAT(tensorAt(*solid.met, 2), ElementsAre(1, 2, 3, 4, 5, 6));
  }
}

TEST(SpatialFiles, RidgeSizesAreSavedAsATensor) {
  const Solid solid;
  ZEL5_MeshPoint& point = solid.mesh->points[1];
  const auto saved = [&] {
    // Filled with -1, so an entry that the call leaves unwritten shows up.
    std::vector<double> tensor(6, -1);
    ZEL5_metricToSaveAtPoint(solid.mesh, solid.met, 1, tensor.data());
    return tensor;
  };
  point.tag = KT_RIDGE;
  EXPECT_THAT(saved(), ElementsAre(1, 2, 3, 4, 5, 6));
  // From here the values of a ridge point are read as sizes along its own axes. With the tangent
  // and normals still zero, the tensor they build is zero.
  solid.mesh->params.tagsAssigned = 1;
  EXPECT_THAT(saved(), ElementsAre(0, 0, 0, 0, 0, 0));
  ASSERT_TRUE(allocateTable(*solid.mesh, solid.mesh->bdyPoints, 1, "normals"));
  solid.mesh->nBdyPoints = 1;
  // The tangent is y and the first normal x. Value 1 goes to the tangent (m22), value 4 to the
  // normal (m11) and value 2 to the remaining axis z (m33).
  point.n[1] = solid.mesh->bdyPoints[0].n1[0] = 1;
  EXPECT_THAT(saved(), ElementsAre(4, 0, 0, 1, 0, 2));
  // A corner has no ridge axes, so its values are copied as they stand again.
  point.tag |= KT_CORNER;
  EXPECT_THAT(saved(), ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST(SpatialFiles, AVolumeMeshTravelsThroughGmsh) {
  const ScratchDirectory directory;
  for (const char* name : {"a.msh", "a.mshb"}) {
    Solid solid;
    ASSERT_EQ(ZEL5_saveMshMesh(solid.mesh, &solid.met, name, 1), 1);
    // Cleared after saving, so the prism checked below must come from the file.
    solid.prisms[1] = {};
    // With iso on, reading drops the triangle, whose reference 10 marks an earlier level.
    solid.mesh->params.iso = 1;
    FILE* file;
    long nodes, elements, *fields;
    int binary, swap, nelts, nsols;
    ASSERT_EQ(
        ZEL5_loadMshMesh_part1(solid.mesh, name, &file, &nodes, &elements, &fields, &binary, &swap, &nelts, &nsols), 1);
    const Scratch<long> owner(fields);
    const Outcome loaded = outcomeOf([&] {
      return ZEL5_loadMshMesh_part2(solid.mesh, &solid.ls, &file, nodes, elements, fields, binary, swap, nelts, nsols);
    });
    ASSERT_EQ(loaded.result, 1);
    // Given as 1 2 4 3, which has a negative volume; the last two vertices come back swapped.
    EXPECT_THAT(solid.tetras[1].v, ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(solid.prisms[1].v, ElementsAre(1, 2, 3, 4, 4, 4));
    EXPECT_TRUE(solid.mesh->nt == 0 && !solid.mesh->trias) << "the triangle lies on an earlier level";
    EXPECT_THAT(tensorAt(*solid.ls, 4), ElementsAre(1, 2, 3, 4, 5, 6));
  }
}

}  // namespace
}  // namespace zel::test
