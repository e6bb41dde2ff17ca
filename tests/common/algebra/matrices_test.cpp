/*
 * Checks the small vector and matrix routines against results that can be worked out by hand or by
 * undoing the operation. Inputs are built with helper types such as Sym3 and Mat3, flattened by
 * listOf into the plain arrays the ZEL5 routines take, and converted back for multiplication.
 * Fixed values serve only where the geometry gives them.
 */
#include "support/space.h"

namespace zel::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

TEST(Vectors, VolumesAndNormalsFollowTheOrientation) {
  Surface s;
  const Vec3 origin{1, 2, 3};
  // Five points in rotated axes: the edges (2, 0, 0), (0, 3, 0) and (1, 1, 4) from point 1 have
  // determinant 2 * 3 * 4 = 24, six times the volume of the tetrahedron. Point 5 repeats point 1
  // to give a triangle without area.
  for (const Vec3 u : {Vec3{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {1, 1, 4}, {0, 0, 0}}) s.add(origin + tilted(u));

  const int32_t direct[] = {1, 2, 3, 4}, mirrored[] = {1, 3, 2, 4};
  EXPECT_NEAR(ZEL5_signedVolumeTet(s.mesh.points, direct), 24, 1e-12);
  EXPECT_NEAR(ZEL5_signedVolumeTet(s.mesh.points, mirrored), -24, 1e-12);

  const ZEL5_MeshTriangle tria = triangle(1, 2, 3);
  double normal[3];
  EXPECT_NEAR(ZEL5_normalSquaredNorm(&s.mesh, &tria), 36, 1e-12);
  ASSERT_TRUE(ZEL5_nonUnitNormal(&s.mesh, 1, 3, 2, normal));
  EXPECT_THAT(normal, near(listOf(tilted({0, 0, -6}))));
  ASSERT_TRUE(ZEL5_triaUnitNormal(&s.mesh, &tria, normal));
  EXPECT_THAT(normal, near(listOf(kTilted[2])));
  EXPECT_TRUE(ZEL5_dotAtLeast(normal, normal, 0.99));
  EXPECT_FALSE(ZEL5_dotAtLeast(normal, normal, 1.01));

  EXPECT_FALSE(ZEL5_unitNormal(&s.mesh, 1, 2, 5, normal));
  EXPECT_THAT(normal, Each(0.0));
}

TEST(Matrices, InversesAndSolutionsUndoTheMatrix) {
  for (const Sym3& m : {tiltedMetric(1, -2, 50), Sym3{2, 0, 0, 4, 0, 8}}) {
    const auto identity = listOf(kIdentity3);
    double packed[6], plain[9], x[3];
    ASSERT_TRUE(ZEL5_invmatSym33(listOf(m).data(), packed));
    EXPECT_THAT(listOf(full(toSym3(packed)) * full(m)), near(identity));

    // A product of invertible factors stays invertible but loses its symmetry, so swapped indices
    // would show.
    const Mat3 unsymmetric = full(m) * kTilted * full(tiltedMetric(1, 2, 3));
    ASSERT_TRUE(ZEL5_invmat33Plain(listOf(unsymmetric).data(), plain));
    EXPECT_THAT(listOf(toMat3(plain) * unsymmetric), near(identity));

    // The solver scales the system first, so tiny entries do not make it singular.
    ASSERT_TRUE(ZEL5_solveSym33(listOf(1e-20 * m).data(), listOf(1e-20 * (m * Vec3{1, 2, 3})).data(), x));
    EXPECT_THAT(x, near({1, 2, 3}));
  }
}

TEST(Matrices, SingularOnesLeaveTheOutputUntouched) {
  const Sym3 cases[] = {
      {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 4, 0, 8}, {2, 0, 0, 0, 0, 8}, {2, 0, 0, 4, 0, 0}};
  for (const Sym3& m : cases) {
    SCOPED_TRACE(&m - cases);
    std::vector<double> out(9, 7.0);
    EXPECT_FALSE(ZEL5_invmat33(listOf(full(m)).data(), out.data()));
    EXPECT_FALSE(ZEL5_invmat33Plain(listOf(full(m)).data(), out.data()));
    EXPECT_FALSE(ZEL5_invmatSym33(listOf(m).data(), out.data()));
    EXPECT_FALSE(ZEL5_solveSym33(listOf(m).data(), listOf(Vec3{1, 1, 1}).data(), out.data()));
    // Here a small determinant must be refused too: the all-ones case gives {1, 1, 1, 1 + 1e-7},
    // whose determinant is 1e-7.
    EXPECT_FALSE(ZEL5_invmat22(std::array{m.m11, m.m12, m.m12, 1e-7 * m.m22 + m.m12}.data(), out.data()));
    EXPECT_THAT(out, Each(7.0));
  }
}

TEST(Matrices, OnlyTheDiagonalShortcutAcceptsATinyDeterminant) {
  const auto a = listOf(full({2, 0, 0, 4, 0, 1e-40}));
  double out[9];
  // The determinant is 8e-40, too small for the general route, while inverting the diagonal entry
  // by entry needs no determinant.
  EXPECT_FALSE(ZEL5_invmat33Plain(a.data(), out));
  ASSERT_TRUE(ZEL5_invmat33(a.data(), out));
  EXPECT_THAT(out, ElementsAre(0.5, 0, 0, 0, 0.25, 0, 0, 0, 1 / 1e-40));
}

TEST(Matrices, RotationTurnsAnyUnitVectorOntoZ) {
  // For n along z or -z the cross product with z vanishes and gives no rotation axis, so both need
  // their own handling.
  for (const Vec3 n : {Vec3{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, kTilted[0], kTilted[2]}) {
    double r[9];
    ASSERT_TRUE(ZEL5_rotmatrix(listOf(n).data(), r));
    EXPECT_THAT(listOf(toMat3(r) * n), near({0, 0, 1}));
    EXPECT_THAT(listOf(toMat3(r) * transposed(toMat3(r))), near(listOf(kIdentity3)));
    // A reflection could pass the two checks above; only the sign of the determinant excludes it.
    EXPECT_NEAR(determinant(toMat3(r)), 1, 1e-12);
  }
}

}  // namespace
}  // namespace zel::test
