/*
 * Tests the table of materials that says how a reference is split by the level set and which
 * parent a reference came from. Setting the last declared material builds a lookup array that
 * spans the smallest to the largest reference, and the queries read it. The tests cover the
 * default without materials, the range of the lookup, conflicting and incomplete sets, and the
 * memory accounting when a lookup is replaced or refused.
 */
#include "common/core/materials.h"

#include <climits>
#include <span>

#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;

// Declares the materials and stores them; the result is the last setter's.
Outcome setMaterials(ZEL5_Mesh* mesh, const std::vector<ZEL5_Material>& materials) {
  return outcomeOf([&] {
    int result = ZEL2D_Set_iparameter(mesh, nullptr, ZEL2D_IPARAM_lsreferences, materials.size());
    // The struct holds the split flag first, whereas the setter takes the reference first.
    for (const auto& [split, ref, rin, rex] : materials)
      result = ZEL5_Set_multiMat(mesh, nullptr, ref, split, rin, rex);
    return result;
  });
}

// The parent of a reference and the references of its two sides; -1 for what a query does not give.
std::array<int, 3> answersFor(const ZEL5_Mesh* mesh, int ref) {
  // Since -1 marks a missing answer, no reference expected to be found here may itself be -1. The
  // checks below tie the return values and the error message to what was written.
  std::array answers{-1, -1, -1};
  int found = 0;
  const Printed printed = capture([&] { found = ZEL5_MultiMat_getStartRef(mesh, ref, &answers[0]); });
  const int split = ZEL5_MultiMat_isSplit(mesh, ref, &answers[1], &answers[2]);
  EXPECT_EQ(found, answers[0] != -1);
  EXPECT_EQ(found, printed.err.empty());
  EXPECT_EQ(split, answers[1] != -1);
  return answers;
}

TEST(Materials, WithoutAnyEverythingIsSplitIntoThreeAndTwo) {
  const Model model;
  // With no materials any reference has the parent 0 and splits into 3 and 2.
  EXPECT_THAT(answersFor(model.mesh, 77), ElementsAre(0, 3, 2));
  EXPECT_TRUE(ZEL5_MultiMat_isLsInterface(model.mesh, 2, 3) && ZEL5_MultiMat_isLsInterface(model.mesh, 3, 2));
  EXPECT_FALSE(ZEL5_MultiMat_isLsInterface(model.mesh, 1, 4) || ZEL5_MultiMat_isLsRef(model.mesh, 3));
}

TEST(Materials, AnswerAlikeWhetherTheMeshCameFirstOrNot) {
  for (const bool meshFirst : {true, false}) {
    const Shape shape = grid(1, [](Vec2 at) { return at.x > at.y ? 10 : 40; });
    Model model(meshFirst ? shape : Shape{});
    ASSERT_EQ(setMaterials(model.mesh, {{1, 10, 11, 12}, {0, 15, 98, 99}, {1, 16, -3, 17}}).result, 1);
    model.fill(shape);

    const ZEL5_Mesh* m = model.mesh;
    // The references run from -3 to 17, which makes 21 entries. When the mesh is there first, its
    // reference 40 widens the range to -3 to 40, or 44 entries.
    EXPECT_EQ(m->params.materialLookup.size, meshFirst ? 44 : 21);
    EXPECT_THAT(answersFor(m, 10), ElementsAre(10, 11, 12));
    EXPECT_THAT(answersFor(m, -3), ElementsAre(16, -3, 17));
    EXPECT_THAT(answersFor(m, 15), ElementsAre(15, -1, -1));
    // Covers both sides of the range, gaps inside it, and 98, which is given to an unsplit
    // material and therefore not recorded. The extreme ints would overflow if the smallest
    // reference were subtracted from them as ints.
    for (const int absent : {INT_MIN, -4, 13, 18, 40, 41, 98, INT_MAX}) {
      EXPECT_THAT(answersFor(m, absent), ElementsAre(-1, -1, -1)) << absent;
      EXPECT_FALSE(ZEL5_MultiMat_isLsRef(m, absent) || ZEL5_MultiMat_isLsInterface(m, 11, absent)) << absent;
    }
    // An interface needs an inner and an outer reference, which may come from different materials;
    // 11 and -3 are both inner.
    EXPECT_TRUE(ZEL5_MultiMat_isLsInterface(m, 17, 11) && !ZEL5_MultiMat_isLsInterface(m, 11, -3));
    EXPECT_TRUE(ZEL5_MultiMat_isLsRef(m, 10) && ZEL5_MultiMat_isLsRef(m, 12) && !ZEL5_MultiMat_isLsRef(m, 15));
  }
}

TEST(Materials, TheLaterClaimOnAReferenceWins) {
  Model model;
  const Outcome outcome = setMaterials(model.mesh, {{1, 1, 2, 3}, {0, 3, 0, 0}});
  EXPECT_THAT(outcome.err,
              HasSubstr("reference 3 (from LSReferences line 1) with another entry from LSReferences line 2."));
  // The codes belong to the references 1, 2 and 3, and the last one now points to the second
  // material.
  EXPECT_THAT(std::span(model.mesh->params.materialLookup.codes, 3), ElementsAre(5, 7, 8));
}

TEST(Materials, AnUpdateLeavesTheSetIncompleteAndItsSplitInRange) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  // The second entry repeats reference 5 and so updates the first, leaving one of the two declared
  // materials unset.
  ASSERT_EQ(setMaterials(m, {{0, 5, 0, 0}, {7, 5, 60, 70}}).result, 1);
  EXPECT_THAT(outcomeOf([&] { return ZEL5_MultiMat_init(m); }).err, HasSubstr("Only 1 materials out of 2"));
  EXPECT_THAT(answersFor(m, 5), ElementsAre(-1, -1, -1));

  ASSERT_TRUE(ZEL5_Set_multiMat(m, nullptr, 6, ZEL5_MMAT_NpSplit, 0, 0));
  // The set is now complete, and the split value 7 counts as an ordinary split.
  EXPECT_THAT(answersFor(m, 5), ElementsAre(5, 60, 70));
}

TEST(Materials, AReplacedOrRefusedLookupLeavesNothingBehind) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  const size_t withoutLookup = m->memoryUsed + sizeof(ZEL5_Material);
  model.limitBudget(5000);
  // From -1 to INT_MAX the number of entries no longer fits an int. From 1 to INT_MAX it does, but
  // the table would far exceed the budget.
  for (const auto& [rin, why] : {std::pair{-1, "too wide a range"}, {1, "unable to allocate materials lookup table"}}) {
    ASSERT_TRUE(setMaterials(m, {{1, 1, 2, 1000}}).result && ZEL5_MultiMat_init(m));
    // The references 1 to 1000 need 1000 entries. Building the lookup a second time must replace
    // the first and not be charged twice.
    EXPECT_EQ(m->memoryUsed, withoutLookup + 1000 * sizeof(int32_t));

    const Outcome outcome = setMaterials(m, {{1, 2, rin, INT_MAX}});
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, ::testing::AllOf(HasSubstr(why), HasSubstr("unable to create lookup table")));
    EXPECT_EQ(m->memoryUsed, withoutLookup);
    EXPECT_THAT(answersFor(m, 2), ElementsAre(-1, -1, -1));
  }
}

}  // namespace
}  // namespace zel::test
