/*
 * Takes one mesh through the steps of a complete run: parse the arguments, load the mesh, read its
 * local parameters, adapt it and save it. The order matters, since the loader uses the name that
 * the parse stored. The saved file is then loaded into a new model and judged by its areas and
 * side lengths.
 */
#include "front_end.h"

#include "common/core/entities.h"
#include "common/core/sides.h"
#include "support/files.h"
#include "support/validity.h"

namespace zel::test {
namespace {

// The mean length of the sides whose middle has its x between two bounds.
double meanSideBetween(const ZEL5_Mesh& mesh, double left, double right) {
  // A side between two triangles counts twice and a boundary side once. If no side qualifies, 0 /
  // 0 gives NaN, which fails the comparison.
  double sum = 0;
  int count = 0;
  for (const int k : usedTrias(mesh)) {
    for (int i = 0; i < 3; ++i) {
      const auto [a, b] = endsOf(mesh.trias[k], i);
      const Vec2 from = position(mesh, a), to = position(mesh, b);
      if (const double x = midpoint(from, to).x; x < left || x > right) continue;
      sum += norm(to - from);
      ++count;
    }
  }
  return sum / count;
}

TEST(FrontEnd, AdaptsAMeshToItsArgumentsAndItsLocalParameters) {
  const ScratchDirectory directory;
  ASSERT_TRUE(ZEL2D_saveMesh(Model(grid(4, [](Vec2 at) { return at.x < 0.25 ? 1 : 2; })).mesh, "plate.mesh"));
  writeFile("plate.zel2d", "Parameters\n1\n1 Triangles 0.001 0.025 0.01\n");

  const FrontEnd front;
  ASSERT_EQ(front.parse("-hmax 0.1 -hgrad 1.5 plate.mesh").result, 1);
  ASSERT_EQ(ZEL2D_loadMesh(front.mesh, front.mesh->namein), 1);
  ASSERT_EQ(ZEL2D_readLocalParamFile(front.mesh, front.met), 1);
  ASSERT_EQ(ZEL2D_zel2dlib(front.mesh, front.met), ZEL5_STATUS_OK);
  ASSERT_EQ(ZEL2D_saveMesh(front.mesh, front.mesh->nameout), 1);

  const Model result;
  ASSERT_EQ(ZEL2D_loadMesh(result.mesh, "plate.o.mesh"), 1);
  EXPECT_EQ(defectOf(*result.mesh), "");
  EXPECT_NEAR(areaOf(*result.mesh, 1), 0.25, 1e-12);
  EXPECT_NEAR(areaOf(*result.mesh, 2), 0.75, 1e-12);
  EXPECT_NEAR(meanSideBetween(*result.mesh, 0, 0.25) / 0.025, 1, 0.25);
  // Starts at 0.6 because the gradation lets the sides grow only gradually from 0.025 to 0.1
  // beyond x = 0.25.
  EXPECT_NEAR(meanSideBetween(*result.mesh, 0.6, 1) / 0.1, 1, 0.25);
}

}  // namespace
}  // namespace zel::test
