/*
 * Tests the values attached to vertices, in single solutions and in arrays of them. A solution
 * first gets its size and type, which fix how many numbers each vertex has, and is then written
 * and read one vertex at a time or as a whole array over the same storage. Single getters move on
 * by one vertex a call, while a change of type throws the old values away.
 */
#include "refusals.h"

#include <utility>

namespace zel::test {
namespace {

using ::testing::ElementsAre;

TEST(Solutions, RefuseWhatLiesOutsideTheValuesAndChangeNothing) {
  Model model(grid(1));
  ZEL5_Mesh* m = model.mesh;
  ZEL5_Sol *scalars = model.met, *vectors = model.disp;
  model.setScalars(scalars, [](Vec2 p) { return p.x; });
  model.setVectors(vectors, [](Vec2 p) { return p; });
  double v[12] = {9, 9, 9};
  expectRefusals(
      model,
      {
          {[&] { return ZEL2D_Set_solSize(m, scalars, ZEL5_Triangle, 2, ZEL5_Scalar); }, "imposed on vertices"},
          {[&] { return ZEL2D_Set_solSize(m, scalars, ZEL5_Vertex, -1, ZEL5_Tensor); }, "(-1)"},
          {[&] { return ZEL2D_Set_solSize(m, scalars, ZEL5_Vertex, m->npmax + 1, ZEL5_Tensor); }, "(50001)"},
          {[&] { return ZEL2D_Set_solSize(m, scalars, ZEL5_Vertex, 4, 9); }, "type of solution not yet implemented"},
          {[&] {
             // With the limit at the present use, no further byte can be allocated. The old limit
             // goes back before the lambda returns, because it belongs to the mesh record that
             // expectRefusals compares.
             const size_t limit = std::exchange(m->memoryLimit, m->memoryUsed);
             const int result = ZEL2D_Set_solSize(m, scalars, ZEL5_Vertex, 4, ZEL5_Tensor);
             m->memoryLimit = limit;
             return result;
           },
           "unable to allocate initial solution"},
          {[&] { return ZEL2D_Set_solsAtVerticesSize(m, &scalars, -1, 4, nullptr); }, "negative number of solutions"},
          {[&] { return ZEL2D_Set_scalarSol(model.ls, 9, 1); }, "ZEL2D_Set_scalarSol: You must set the number"},
          {[&] { return ZEL2D_Set_vectorSols(model.ls, v); }, "ZEL2D_Set_vectorSols: you must set the number"},
          {[&] { return ZEL2D_Set_scalarSol(scalars, 9, 0); }, "Minimal index of the solution position must be 1.\n"},
          {[&] { return ZEL2D_Set_scalarSol(scalars, 9, m->npmax); }, "max number of solutions: 50000\n"},
          {[&] { return ZEL2D_Set_vectorSol(vectors, 9, 9, 5); }, "solutions: 4\n\n  ## Check the solution size"},
          {[&] { return ZEL2D_Set_vectorSol(scalars, 9, 9, 1); }, "1 value(s) at a vertex, not 2"},
          {[&] { return ZEL2D_Set_tensorSols(vectors, v); }, "2 value(s) at a vertex, not 3"},
          {[&] { return ZEL2D_Get_tensorSols(scalars, v); }, "ZEL2D_Get_tensorSols: the solution has 1"},
          {[&] { return ZEL2D_Get_tensorSol(vectors, v, v, v); }, "ZEL2D_Get_tensorSol: the solution has 2"},
          {[&] { return ZEL2D_Get_scalarSol(model.ls, v); }, "can not exceed the number of points: 0\n"},
      });
}

TEST(Solutions, SingleAndArrayFormsShareOneLayout) {
  Model model(fan(3));
  ZEL5_Sol* met = model.met;
  double v[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(ZEL2D_Set_solSize(model.mesh, met, ZEL5_Vertex, 4, ZEL5_Tensor) && ZEL2D_Set_tensorSols(met, v));
  // Each vertex owns three numbers, so position p starts at 3 * (p - 1). A narrower setter fills
  // just the front: the vector at 3 replaces 7 and 8 and leaves 9, and the scalar at 4 replaces 10
  // alone.
  ASSERT_TRUE(ZEL2D_Set_tensorSol(met, -4, -5, -6, 2) && ZEL2D_Set_vectorSol(met, -7, -8, 3));
  ASSERT_TRUE(ZEL2D_Set_scalarSol(met, -10, 4) && ZEL2D_Get_tensorSols(met, v));
  EXPECT_THAT(v, ElementsAre(1, 2, 3, -4, -5, -6, -7, -8, 9, -10, 11, 12));

  // The fifth call wraps round to vertex 1.
  for (const int ip : {1, 2, 3, 4, 1}) {
    std::array<double, 3> m{};
    ASSERT_TRUE(ZEL2D_Get_tensorSol(met, &m[0], &m[1], &m[2]));
    EXPECT_THAT(m, ::testing::ElementsAreArray(v + 3 * (ip - 1), 3));
  }
}

TEST(Solutions, ScalarsAndVectorsComeBackAsTheyWereGiven) {
  Model model(fan(3));
  const double given[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  double scalars[4] = {}, vectors[8] = {}, x = 0, y = 0;
  ASSERT_TRUE(ZEL2D_Set_solSize(model.mesh, model.ls, ZEL5_Vertex, 4, ZEL5_Scalar));
  ASSERT_TRUE(ZEL2D_Set_scalarSols(model.ls, given) && ZEL2D_Get_scalarSols(model.ls, scalars));
  EXPECT_THAT(scalars, ElementsAre(1, 2, 3, 4));

  ASSERT_TRUE(ZEL2D_Set_solSize(model.mesh, model.disp, ZEL5_Vertex, 4, ZEL5_Vector));
  ASSERT_TRUE(ZEL2D_Set_vectorSols(model.disp, given) && ZEL2D_Get_vectorSols(model.disp, vectors));
  EXPECT_THAT(vectors, ::testing::ElementsAreArray(given));
  // The array getter does not advance the single one, which still starts at vertex 1.
  ASSERT_TRUE(ZEL2D_Get_vectorSol(model.disp, &x, &y));
  EXPECT_TRUE(x == 1 && y == 2);
}

TEST(Solutions, ValuesNeverStayUnderAnotherWidth) {
  Model model(grid(1));
  const size_t used = model.mesh->memoryUsed;
  model.setScalars(model.met, [](Vec2) { return 1.0; });
  // With the same type, a count of 0 keeps the table and its four values.
  ASSERT_TRUE(ZEL2D_Set_solSize(model.mesh, model.met, ZEL5_Vertex, 0, ZEL5_Scalar));
  EXPECT_TRUE(model.met->values && model.met->np == 4);

  int np = -1, type = -1;
  // Four numbers of width 1 cannot be read at width 3, so the change of type frees them and the
  // count drops to 0.
  ASSERT_TRUE(ZEL2D_Set_solSize(model.mesh, model.met, ZEL5_Vertex, 0, ZEL5_Tensor));
  ASSERT_TRUE(ZEL2D_Get_solSize(nullptr, model.met, nullptr, &np, &type));
  EXPECT_TRUE(!model.met->values && np == 0 && type == ZEL5_Tensor);
  EXPECT_EQ(model.mesh->memoryUsed, used);

  model.setTensors(model.met, [](Vec2) { return std::array{1.0, 0.0, 1.0}; });
  ZEL2D_Reset_solution(model.mesh, model.met);
  EXPECT_TRUE(!model.met->values && !model.met->namein && model.met->size == 1);
  // The two names go as well, which puts the use 5 + 11 = 16 bytes below the start.
  EXPECT_EQ(model.mesh->memoryUsed, used - sizeof("mesh") - sizeof("mesh.o.sol"));
}

TEST(SolutionArrays, AreAddressedByTypeAndReplacedWhole) {
  Model model(grid(1));
  ZEL5_Mesh* m = model.mesh;
  const size_t used = m->memoryUsed;
  // The 4 in last place is not accepted as a type; it is reached only when four solutions are
  // asked for.
  const int types[] = {ZEL5_Scalar, ZEL5_Tensor, ZEL5_Vector, 4};
  ZEL5_Sol* sols = nullptr;
  ASSERT_TRUE(ZEL2D_Set_solsAtVerticesSize(m, &sols, 2, 0, types) &&
              ZEL2D_Set_solsAtVerticesSize(m, &sols, 3, 0, types));
  EXPECT_STREQ(sols[2].nameout, "sol_2.o");
  int count = 0, np = 0, found[3] = {};
  ASSERT_TRUE(ZEL2D_Get_solsAtVerticesSize(m, &sols, &count, &np, found));
  EXPECT_THAT((std::array{count, np, found[0], found[1], found[2]}), ElementsAre(3, 4, 1, 3, 2));

  const double given[] = {5, 6, 7};
  for (int i = 1; i <= 3; ++i) {
    double v[3] = {};
    // Position 3 takes as many of the three numbers as the type is wide: 5 for the scalar, 5, 6, 7
    // for the tensor and 5, 6 for the vector.
    ASSERT_TRUE(ZEL2D_Set_ithSol_inSolsAtVertices(sols, i, given, 3) &&
                ZEL2D_Get_ithSol_inSolsAtVertices(sols, i, v, 3));
    EXPECT_THAT(v, ElementsAre(5, i > 1 ? 6 : 0, i == 2 ? 7 : 0));
  }

  // The message counts from 0, so num 3 is the fourth solution. The array of four remains after
  // this failure: below, entry 4 exists but has no type, while 5 does not exist.
  EXPECT_THAT(outcomeOf([&] { return ZEL2D_Set_solsAtVerticesSize(m, &sols, 4, 0, types); }).err,
              HasSubstr("num 3.\n"));
  double v[3] = {};
  expectRefusals(
      model,
      {
          {[&] { return ZEL2D_Set_ithSol_inSolsAtVertices(sols, 0, given, 1); }, "solution 0 does not exist"},
          {[&] { return ZEL2D_Get_ithSols_inSolsAtVertices(sols, 5, v); }, "solution 5 does not exist"},
          {[&] { return ZEL2D_Get_ithSol_inSolsAtVertices(sols, 1, v, -3); }, "Minimal index"},
          {[&] { return ZEL2D_Set_ithSols_inSolsAtVertices(sols, 4, given); }, "type of solution: ZEL5_Notype.\n"},
      });

  // The limit is the use before any array existed. The old array is freed even though the new one
  // is refused, so sols ends null and nsols 0 instead of keeping the former solutions.
  m->memoryLimit = used;
  EXPECT_THAT(outcomeOf([&] { return ZEL2D_Set_solsAtVerticesSize(m, &sols, 1, 0, types); }).err,
              HasSubstr("solutions array"));
  EXPECT_TRUE(!sols && m->nsols == 0);
  EXPECT_EQ(m->memoryUsed, used);
}

}  // namespace
}  // namespace zel::test
