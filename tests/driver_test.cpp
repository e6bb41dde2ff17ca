// The console driver, run as a user would.
#include <sys/wait.h>

#include <cstdlib>

#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

class Driver : public ::testing::Test {
 protected:
  // The driver is given no name for the sizes and looks for them in debug.sol.
  static void writeInput(const Shape& shape) {
    const Model model(shape);
    model.setScalars(model.met, [](Vec2) { return 0.1; });
    ASSERT_EQ(ZEL2D_saveMesh(model.mesh, "in.mesh"), 1);
    ASSERT_EQ(ZEL2D_saveSol(model.mesh, model.met, "debug.sol"), 1);
  }

  // The shell truncates the log at each run, so the text found there comes from this run. The
  // status is a single byte, in which an exit with -1 would appear as 255.
  static void expectRun(const std::string& arguments, int status, const char* line) {
    const int result = std::system(("'" ZEL_DRIVER "' " + arguments + " >log 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(result), status) << arguments;
    EXPECT_THAT(readFile("log"), HasSubstr(line));
  }

  // Its lifetime is that of one test, so the relative file names never meet leftovers of another.
  ScratchDirectory directory;
};

TEST_F(Driver, WritesTheMeshAndItsSizes) {
  writeInput(boundary({rectangle(2, 1)}));
  expectRun("in.mesh out.mesh", 0, "\nAFTER CALL ZEL2D_zel2dmesh\n");
  const Model result;
  ASSERT_EQ(ZEL2D_loadGenericMesh(result.mesh, result.met, "out.mesh"), 1);
  EXPECT_EQ(defectOf(*result.mesh), "");
  EXPECT_NEAR(areaOf(*result.mesh), 2.0, 1e-12);
  // An equilateral triangle of side 0.1 has the area 0.0043, so about 460 of them fill the
  // rectangle; 300 leaves a margin.
  EXPECT_GT(result.mesh->nt, 300);
  EXPECT_EQ(result.met->np, result.mesh->np);
}

TEST_F(Driver, TellsEachFailureByItsStatus) {
  expectRun("in.mesh", 1, " filein fileout \n");
  // This must run before the first writeInput, while in.mesh does not exist.
  expectRun("in.mesh out.mesh", 255, "LOAD MESH FILED\n");

  writeInput(grid(1));
  expectRun("in.mesh out.mesh", 2, "BAD ENDING OF ZEL2DMESH: UNABLE TO SAVE MESH\n");
  EXPECT_FALSE(std::filesystem::exists("out.mesh"));

  // The ring crosses itself at (0.5, 0.5). This failure still saves its files, unlike the one
  // before.
  writeInput(boundary({{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}));
  expectRun("in.mesh out.mesh", 1, "BAD ENDING OF ZEL2DMESH\n");
  EXPECT_TRUE(std::filesystem::exists("out.mesh") && std::filesystem::exists("out.sol"));

  writeInput(boundary({rectangle(1, 1)}));
  expectRun("in.mesh nowhere/out.mesh", 1, "nowhere/out.mesh");

  // The mesh from the last writeInput remains, so just the sizes are missing.
  std::filesystem::remove("debug.sol");
  expectRun("in.mesh out.mesh", 255, "LOAD SOL FILED\n");
}

}  // namespace
}  // namespace zel::test
