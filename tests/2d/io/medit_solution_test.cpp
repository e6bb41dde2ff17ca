/*
 * Checks how solution files, the values that go with a mesh, are written, read and found by name.
 * Texts built on kHead and binary files built from Bytes are loaded by ZEL2D_loadMet into one
 * solution, or by ZEL2D_loadAllSols into a SolutionArray, with the number of fields in
 * mesh->nsols. The mesh has to be in place before a load, since the number of values is compared
 * with its vertices. A load gives 1 on success, 0 for an absent file and -1 for an unusable one.
 */
#include "sample.h"

namespace zel::test {
namespace {

using MeditSolution = InScratchDirectory;

const Shape kTriangle{.points = {{0, 0}, {1, 0}, {0, 1}}, .trias = {{{1, 2, 3}}}};
const std::string kHead = "MeshVersionFormatted\n 2\n\nDimension\n 2\n\nSolAtVertices\n3\n";
const std::string kScalars = kHead + "1 1\n 0.5\n 1.5\n 0.25\n\n\nEnd\n";
// A scalar, a vector and a tensor at each point.
const std::string kMixed = kHead + "3 1 2 3\n 1 2 3 4 5 6\n 7 8 9 10 11 12\n 13 14 15 16 17 18\n";

// Each line of kMixed holds one point: its first number goes to the scalar, the next two to the
// vector and the last three to the tensor. Names count from 0.
void expectMixed(const SolutionArray& array) {
  ASSERT_EQ(array.mesh->nsols, 3);
  EXPECT_THAT(valuesOf(array.sols[0]), ElementsAre(1, 7, 13));
  EXPECT_THAT(valuesOf(array.sols[1]), ElementsAre(2, 3, 8, 9, 14, 15));
  EXPECT_THAT(valuesOf(array.sols[2]), ElementsAre(4, 5, 6, 10, 11, 12, 16, 17, 18));
  EXPECT_STREQ(array.sols[2].namein, "sol_2");
}

TEST_F(MeditSolution, IsWrittenToTheByteForThePointsInUse) {
  const Model model(Shape{.points = {{0.5, 0}, {9, 9}, {1.5, 0}, {0.25, 0}}});
  // A solution without values counts as saved but leaves no file.
  EXPECT_EQ(ZEL2D_saveSol(model.mesh, model.met, "a.sol"), 1);
  EXPECT_FALSE(std::filesystem::exists("a.sol"));

  // The value 9 of this point must not reach the file: three values are counted and the others
  // close up.
  model.mesh->points[2].tag = KT_REMOVED;
  model.setScalars(model.met, [](Vec2 at) { return at.x; });
  ASSERT_TRUE(ZEL2D_saveSol(model.mesh, model.met, "a.sol") && ZEL2D_saveSol(model.mesh, model.met, "a.solb"));
  EXPECT_EQ(readFile("a.sol"), kScalars);
  EXPECT_EQ(readFile("a.solb"), Bytes{}.add(1, 2).block(3, 2).block(62, 3, 1, 1, 0.5, 1.5, 0.25).add(54).content);
}

TEST_F(MeditSolution, LoadsInEveryBinaryEncoding) {
  const Model model(kTriangle);
  for (Bytes file : {Bytes{}, Bytes{.swapped = true}, Bytes{.single = true}, Bytes{.swapped = true, .single = true}}) {
    // The block with keyword 64 holds a value for the triangle and comes first. The reader has to
    // step over it, or the 9 would turn up in the metric.
    file.add(1, file.single ? 1 : 2).block(3, 2).block(64, 1, 1, 1, 9.).block(62, 3, 1, 1, 0.5, 1.5, 0.25);
    writeFile("a.solb", file.content);
    ASSERT_EQ(ZEL2D_loadMet(model.mesh, model.met, "a.mesh"), 1);
    EXPECT_THAT(valuesOf(*model.met), ElementsAre(0.5, 1.5, 0.25));
  }
}

// Words that merely begin with a keyword are passed over, and text is read in full after a single-precision file.
TEST_F(MeditSolution, TextIsReadInFullWithWholeKeywords) {
  const Model model(kTriangle);
  writeFile("a.solb", Bytes{.single = true}.add(1, 1).block(62, 3, 1, 1, 0.5, 1.5, 0.25).content);
  ASSERT_EQ(ZEL2D_loadMet(model.mesh, model.met, "a.solb"), 1);
  // Matching by prefix would take the dimension 3 from DimensionOfTime, stop at Endless, or read
  // the nines as the solution.
  writeFile("a.sol",
            "DimensionOfTime 3 Endless SolAtVerticesP1 3 1 1 9 9 9 " + replaced(kScalars, "0.25", "0.123456789012"));
  ASSERT_EQ(ZEL2D_loadMet(model.mesh, model.met, "a.sol"), 1);
  EXPECT_THAT(valuesOf(*model.met), ElementsAre(0.5, 1.5, 0.123456789012));
}

TEST_F(MeditSolution, SeveralFieldsTravelInThePlaneAndInSpace) {
  const Model model(kTriangle);
  SolutionArray array(model);
  writeFile("in.sol", kMixed);
  ASSERT_EQ(ZEL2D_loadAllSols(model.mesh, &array.sols, "in.sol"), 1);
  const size_t memoryUsed = model.mesh->memoryUsed;
  // In space a vector gains a zero and the tensor 4 5 6 becomes 4 5 6 0 0 1; loading has to bring
  // both back to the plane. Memory use must not grow over the four rounds.
  for (const int medit3d : {0, 2}) {
    for (const char* name : {"out.solb", "out.sol"}) {
      model.mesh->params.medit3d = medit3d;
      ASSERT_EQ(ZEL2D_saveAllSols(model.mesh, &array.sols, name), 1);
      ASSERT_EQ(ZEL2D_loadAllSols(model.mesh, &array.sols, name), 1);
      expectMixed(array);
    }
  }
  EXPECT_EQ(model.mesh->memoryUsed, memoryUsed);
  EXPECT_THAT(readFile("out.sol"), HasSubstr("Dimension\n 3\n\nSolAtVertices\n3\n3 1 2 3\n 1 2 3 0 4 5 6 0 0 1\n"));
  // The header takes 20 bytes, then come four integers (keyword, end position, 3 points, 3
  // fields), three types, and 1 + 3 + 6 = 10 doubles for each of 3 points: 20 + 16 + 12 + 240 =
  // 288.
  const int end = 20 + 16 + 3 * 4 + 3 * 10 * 8;
  EXPECT_EQ(readFile("out.solb").substr(20, 8), Bytes{}.add(62, end).content);
  EXPECT_EQ(readFile("out.solb").substr(end), Bytes{}.add(64, end + 16, 1, 0, 54).content);

  model.mesh->params.medit3d = 0;
  // Each field is written in the section of its entity. The mesh has one triangle, so only the
  // first of the three scalars is written there; the field on edges is left out with a warning.
  array.sols[0].entities = ZEL5_Triangle;
  array.sols[2].entities = ZEL5_Edg;
  EXPECT_THAT(capture([&] { ZEL2D_saveAllSols(model.mesh, &array.sols, "out.sol"); }).out,
              HasSubstr("unexpected entity type for solution 2: ZEL5_Edg.\n Ignored.\n"));
  EXPECT_EQ(readFile("out.sol"), kHead + "1 2\n 2 3\n 8 9\n 14 15\n\n\nSolAtTriangles\n1\n1 1\n 1\n\n\nEnd\n");
}

TEST_F(MeditSolution, NeverReplacesItsMeshAndIsFoundUnderItsName) {
  std::filesystem::create_directory("run.solver");
  // A .mesh or .meshb is cut with all that follows it and .sol takes its place, so d.mesh.solid
  // gives d.sol. Other endings stay and get .sol appended. A .sol in a directory name or before
  // .mesh has no effect, but e.solution and f.msh.sol are used as they are.
  const std::pair<const char*, const char*> names[] = {
      {"a.mesh", "a.sol"},
      {"b", "b.sol"},
      {"run.solver/out.mesh", "run.solver/out.sol"},
      {"part.solid.mesh", "part.solid.sol"},
      {"part.solb.meshb", "part.solb.sol"},
      {"c.sol.mesh.1", "c.sol.sol"},
      {"d.mesh.solid", "d.sol"},
      {"run.solver/out.node", "run.solver/out.node.sol"},
      {"run.solver/out.msh", "run.solver/out.msh.sol"},
      {"e.solution", "e.solution"},
      {"f.msh.sol", "f.msh.sol"},
  };
  for (const auto& [name, solutionFile] : names) {
    SCOPED_TRACE(name);
    const Model model(kTriangle);
    model.setScalars(model.met, [](Vec2 at) { return at.x; });
    ASSERT_EQ(ZEL2D_saveSol(model.mesh, model.met, name), 1);
    EXPECT_THAT(readFile(solutionFile), HasSubstr(kHead));
    // A file under the given name may exist only if that is the solution's own name; otherwise a
    // mesh of that name would be overwritten.
    EXPECT_EQ(std::filesystem::exists(name), std::string(name) == solutionFile);
    ASSERT_EQ(ZEL2D_loadMet(model.mesh, model.ls, name), 1);
    EXPECT_EQ(valuesOf(*model.ls), valuesOf(*model.met));
  }

  const Model model(kTriangle);
  // An empty solution name is derived from the mesh name, which leads to the file that the loop
  // wrote in run.solver.
  ASSERT_TRUE(ZEL2D_Set_inputMeshName(model.mesh, "run.solver/out.mesh") &&
              ZEL2D_Set_inputSolName(model.mesh, model.met, ""));
  ASSERT_EQ(ZEL2D_loadMet(model.mesh, model.met, model.met->namein), 1);
  // Here the mesh itself has a name ending in .sol. The save reports 0, and the file must still
  // hold the mesh.
  EXPECT_EQ(outcomeOf([&] { return ZEL2D_saveGenericMesh(model.mesh, model.met, "g.mesh.sol"); }).result, 0);
  EXPECT_THAT(readFile("g.mesh.sol"), HasSubstr("Triangles"));
}

TEST_F(MeditSolution, UnusableFilesAreRefused) {
  const Model model(kTriangle);
  const auto load = [&](const char* name) {
    return outcomeOf([&] { return ZEL2D_loadMet(model.mesh, model.met, name); });
  };
  // After the number of vertices come the number of fields and their types: "3\n2 1 1" declares
  // two scalars and "3\n1 2" a single vector, and neither can serve as the metric here.
  for (const Damage& damage : std::initializer_list<Damage>{
           {"1.5", "1,5", "SolAtVertices, entry 2: \"1,5\" is not a number"},
           {" 0.25\n\n\nEnd\n", "", "Reading error: fscanf counts -1 args\n"},
           {"3\n1 1", "2\n1 1", "IN THE MESH (3) DIFFERS FROM THE NUMBER OF VERTICES IN THE SOLUTION (2) \n"},
           {"3\n1 1", "-3\n1 1", "SolAtVertices: the count -3 is negative"},
           {"3\n1 1", "3\n2000000000 1", "more than the file can hold"},
           {"3\n1 1", "3\n2 1 1", "Error: SEVERAL SOLUTIONS FOUND (2)\n"},
           {"3\n1 1", "3\n1 2", "  ** DATA TYPE IGNORED 2 \n"},
           {"SolAtVertices", "SolAtTriangles", "Error: SEVERAL SOLUTIONS FOUND (0)\n"},
           {"Dimension\n 2", "Dimension\n 3", "BAD SOL DIMENSION: 3\n"},
       }) {
    writeFile("bad.sol", replaced(kScalars, damage.part, damage.replacement));
    const Outcome refused = load("bad.sol");
    EXPECT_EQ(refused.result, -1) << damage.message;
    EXPECT_THAT(refused.err, HasSubstr(damage.message));
    EXPECT_TRUE(model.met->np == 0 && !model.met->values) << damage.message;
  }
  for (const auto& [content, message] : {
           std::pair{Bytes{}.add(1, 2, 64, 8).content, "does not advance"},
           {Bytes{}.add(1, 3).block(3, 2).block(62, 3, 1, 1, 0.5, 1.5, 0.25).content, "version 3 are not supported"},
           {Bytes{.swapped = true}.add(1, 0).block(62, 3, 1, 1, 0.5, 1.5, 0.25).content, "version 0 are not supported"},
       }) {
    writeFile("bad.solb", content);
    const Outcome refused = load("bad");
    EXPECT_EQ(refused.result, -1) << message;
    EXPECT_THAT(refused.err, HasSubstr(message));
  }
  writeFile("order.solb", Bytes{}.add(2, 2).content);
  EXPECT_EQ(load("order").out, "BAD FILE ENCODING\n");

  model.mesh->params.verbosity = 0;
  const Outcome absent = load("absent.mesh");
  EXPECT_EQ(absent.result, 0);
  EXPECT_EQ(absent.err, "  ** absent.sol  NOT FOUND. USE DEFAULT METRIC.\n");
  // The same scalars load as a metric in other tests; with lag at 0 they are a mismatch.
  model.mesh->params.lag = 0;
  writeFile("scalars.sol", kScalars);
  EXPECT_EQ(load("scalars").err, "  ** MISMATCH DATA TYPE FOR LAGRANGIAN MODE 1 \n");
}

// A file may declare no field: the array then holds none, and no value is read.
TEST_F(MeditSolution, AFileOfNoFieldsLoadsNone) {
  const Model model(kTriangle);
  SolutionArray array(model);
  const auto loadsNone = [&](const char* name) {
    // Three fields are loaded first, so that the count has to fall from 3 to 0.
    writeFile("in.sol", kMixed);
    ASSERT_EQ(ZEL2D_loadAllSols(model.mesh, &array.sols, "in.sol"), 1);
    ASSERT_EQ(outcomeOf([&] { return ZEL2D_loadAllSols(model.mesh, &array.sols, name); }).result, 1) << name;
    EXPECT_EQ(model.mesh->nsols, 0) << name;
  };
  for (Bytes file : {Bytes{}, Bytes{.swapped = true}, Bytes{.single = true}}) {
    writeFile("empty.solb", file.add(1, file.single ? 1 : 2).block(3, 2).block(62, 3, 0).add(54).content);
    loadsNone("empty.solb");
  }
  writeFile("empty.sol", kHead + "0\n\nEnd\n");
  loadsNone("empty.sol");
}

TEST_F(MeditSolution, TheCountAlwaysDescribesTheArray) {
  const Model model(kTriangle);
  SolutionArray array(model);
  const auto load = [&](const std::string& content) {
    writeFile("a.sol", content);
    return outcomeOf([&] { return ZEL2D_loadAllSols(model.mesh, &array.sols, "a.sol"); }).result;
  };
  std::string ones;
  // 101 fields need 101 types and 3 * 101 values, 404 numbers in all. The file that declares 101
  // is therefore refused for its number of fields and not for being short.
  for (int i = 0; i < 404; ++i) ones += " 1";
  const size_t memoryUsed = model.mesh->memoryUsed;
  EXPECT_EQ(load(kHead + "100" + ones), 1);
  ASSERT_EQ(load(kMixed), 1);
  // This refusal must come before the old array is given up, so the three fields survive it.
  EXPECT_EQ(load(kHead + "101" + ones), -1);
  expectMixed(array);
  // A bad value is met later, when the old array is gone; count and pointer must then both be
  // cleared.
  EXPECT_EQ(load(replaced(kMixed, "17", "x")), -1);
  EXPECT_TRUE(model.mesh->nsols == 0 && !array.sols);
  EXPECT_EQ(model.mesh->memoryUsed, memoryUsed);
}

}  // namespace
}  // namespace zel::test
