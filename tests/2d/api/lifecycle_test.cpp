/*
 * Tests the variadic calls that create and free records, whose arguments are pairs of key and
 * address between ZEL5_ARG_begin and ZEL5_ARG_finish. Refusals must leave the caller's pointers
 * null, and freeing the structures must bring the byte count of the mesh back to zero. The same
 * records can then be set up anew, until ZEL2D_Free_all clears the pointers themselves.
 */
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

TEST(Lifecycle, RefusesBadListsAndCreatesNothing) {
  ZEL5_Mesh* mesh = nullptr;
  ZEL5_Sol* sol = nullptr;
  const auto expectRefusal = [&](auto entry, const char* message, auto... list) {
    const Outcome outcome = outcomeOf([&] { return entry(ZEL5_ARG_begin, list..., ZEL5_ARG_finish); });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr(message));
    EXPECT_TRUE(!mesh && !sol);
  };
  expectRefusal(ZEL2D_Init_mesh, "you need to initialize", ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMesh, &mesh);
  expectRefusal(ZEL2D_Init_mesh, "ZEL2D_Init_mesh_var: ZEL2D_Init_mesh:\n unexpected argument type: 6\n",
                ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppSolArray, &sol);
  expectRefusal(ZEL2D_Free_all, "you need to provide your mesh", ZEL5_ARG_ppMet, &sol);
  expectRefusal(ZEL2D_Free_names, "ZEL2D_Free_names:\n unexpected argument type: 7\n", 7, &sol);
}

TEST(Lifecycle, FreesOnlyTheLastRecordOfARepeatedKey) {
  ZEL5_Mesh* mesh = nullptr;
  // kept is on the stack and must not reach a deallocation: with a repeated key the later address
  // wins, so only last is freed.
  ZEL5_Sol kept{}, *first = &kept, *last = nullptr;
  ASSERT_TRUE(ZEL2D_Init_mesh(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &last, ZEL5_ARG_finish));
  const Outcome outcome = outcomeOf([&] {
    return ZEL2D_Free_all(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &first, ZEL5_ARG_ppMet, &last,
                          ZEL5_ARG_finish);
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_THAT(outcome.out, HasSubstr("only one structure of each type.\n Probable memory leak.\n"));
  EXPECT_TRUE(!mesh && !last && first == &kept);
}

TEST(Lifecycle, GivesBackEveryByteAndCanStartAgain) {
  Model model({.points = rectangle(1, 1), .trias = {{{1, 2, 3}}}, .edges = {{1, 2}}, .quads = {{{1, 2, 3, 4}}}});
  model.setScalars(model.ls, [](Vec2) { return 1.0; });
  model.setVectors(model.disp, [](Vec2 p) { return p; });
  const auto call = [&](auto entry) {
    return entry(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &model.mesh, ZEL5_ARG_ppMet, &model.met, ZEL5_ARG_ppLs, &model.ls,
                 ZEL5_ARG_ppDisp, &model.disp, ZEL5_ARG_finish);
  };
  // The mesh record itself survives this call, which is why its counter can still be read.
  ASSERT_TRUE(call(ZEL2D_Free_structures));
  EXPECT_EQ(model.mesh->memoryUsed, 0);

  ASSERT_TRUE(call(ZEL2D_Init_mesh));
  // sizeof counts the closing zero, so the two names of a solution take 5 + 11 = 16 bytes, 48 for
  // the three.
  EXPECT_EQ(model.mesh->memoryUsed, 10 + 18 + 3 * (sizeof("mesh") + sizeof("mesh.o.sol")));
  EXPECT_EQ(model.disp->size, 2);

  ASSERT_TRUE(call(ZEL2D_Free_all));
  EXPECT_TRUE(!model.mesh && !model.met && !model.ls && !model.disp);
}

}  // namespace
}  // namespace zel::test
