/*
 * Writes small local parameter files, has them read into a fresh Model, and checks the stored
 * entries, the messages and the result. The result is 1 on success or when there is no file, 0 for
 * content that is refused, and -1 when reading itself breaks off.
 */
#include <span>

#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

Outcome readParameters(const Model& model) {
  return outcomeOf([&] { return ZEL2D_readLocalParamFile(model.mesh, model.met); });
}

TEST(LocalParameterFile, ReadsEveryBlock) {
  const ScratchDirectory directory;
  // Mixes line endings and letter cases, and ends without a newline. The later PARAMETERS 0 must
  // not discard the two entries read before it.
  writeFile("mesh.zel2d",
            "LSBaseReferences 2 8 9\r\n"
            "Parameters\n2\n3 Triangles 0.1 2 3\n4 EDGE 4 5 6\n"
            "PARAMETERS 0\n"
            "lsreferences 2\n1 2 3\n5 nosplit");
  const Model model;
  ASSERT_EQ(readParameters(model).result, 1);
  const ZEL5_Params& p = model.mesh->params;
  EXPECT_THAT(std::span(p.lsBaseRefs, p.nbr), ElementsAre(8, 9));
  EXPECT_THAT(std::span(p.localParams, p.npar),
              ElementsAre(FieldsAre(double{0.1F}, 2, 3, 3, ZEL5_Triangle), FieldsAre(4, 5, 6, 4, ZEL5_Edg)));
  // The first field tells whether the material is split. With nosplit it is 0, and the reference 5
  // also fills both places for the sides.
  EXPECT_THAT(std::span(p.materials, p.nmaterials), ElementsAre(FieldsAre(1, 1, 2, 3), FieldsAre(0, 5, 5, 5)));
}

TEST(LocalParameterFile, PrefersTheFileOfTheMeshHoweverLongItsName) {
  const ScratchDirectory directory;
  const Model model;
  model.mesh->params.verbosity = 0;
  // Makes a path of more than 400 characters. In a.b.mesh only the last extension gives way to
  // .zel2d.
  const std::string folder = std::string(200, 'd') + "/" + std::string(200, 'e');
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(ZEL2D_Set_inputMeshName(model.mesh, (folder + "/a.b.mesh").c_str()));

  const Outcome none = readParameters(model);
  EXPECT_TRUE(none.result == 1 && none.out.empty() && none.err.empty());
  // DEFAULT.zel2d is written first and stays in place, so the second round shows that the mesh's
  // own file wins.
  for (const std::string& name : {std::string("DEFAULT.zel2d"), folder + "/a.b.zel2d"}) {
    writeFile(name, "parameters 0\n");
    EXPECT_EQ(readParameters(model).out, "\n  %% " + name + " OPENED\n");
  }
}

TEST(LocalParameterFile, NeverGoesOnWithANumberThatItDidNotRead) {
  constexpr const char* kEnded = "Reading error: fscanf counts -1 args\n";
  constexpr const char* kNoNumber = "Reading error: fscanf counts 0 args\n";
  const struct {
    const char* text;
    int result;
    const char* error;
    // Counts the complete entries stored before the fault, as in the fourth last row, where 1 is
    // read before x.
    int entriesStored = 0;
  } cases[] = {
      {"Sizes 1\n", 0, "  %% Wrong format: sizes\n"},
      {"parameters x\n", 0, "  %% Wrong format for parameters: 0\n"},
      {"parameters\n", 0, "  %% Wrong format for parameters: 0\n"},
      {"parameters 201\n", 0, "  %% Too many local parameters 201. Abort\n"},
      {"parameters -1\n", 0, "negative number"},
      {"parameters 1 1 tria 1 2 3\n", 0, "  %% Wrong format: tria\n"},
      {"parameters 1 x edge 1 2 3\n", 0, "  %% Wrong format: x\n"},
      {"parameters 1 1 edge 1 x 3\n", 0, "  %% Wrong format: edge\n"},
      {"parameters 1 1 edge 1 2\n", 0, "  %% Wrong format: edge\n"},
      {"parameters 2 1 edge 1 2 3\n", 0, "  %% Wrong format: \n", 1},
      {"parameters 1 1 edge 1 nan 3\n", 0, "negative hmax"},
      {"lsreferences x\n", 0, "  %% Wrong format for lsreferences: 0\n"},
      {"lsreferences\n", 0, "  %% Wrong format for lsreferences: 0\n"},
      {"lsreferences -1\n", 0, "negative number"},
      {"lsreferences 1 x 2 3\n", -1, kNoNumber},
      {"lsreferences 1 5 NOSPLIT\n", -1, kNoNumber},
      {"lsreferences 1 5 6 99999999999\n", -1, kNoNumber},
      {"lsreferences 1 5\n", -1, kEnded},
      {"lsreferences 1 5 6\n", -1, kEnded},
      {"lsreferences 2147483647 5 nosplit\n", -1, kEnded, 1},
      {"lsbasereferences x\n", -1, kNoNumber},
      {"lsbasereferences\n", -1, kEnded},
      {"lsbasereferences -1\n", 0, "negative number"},
      {"lsbasereferences 2 1 x\n", -1, kNoNumber, 1},
      {"lsbasereferences 2147483647 1 2\n", -1, kEnded, 2},
  };
  const ScratchDirectory directory;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    writeFile("mesh.zel2d", c.text);
    const Model model;
    // The counts of 2147483647 could not be reserved within this budget. Those rows must still
    // fail at the end of the text, so memory has to follow the entries that are really read.
    model.limitBudget(1000);
    const Outcome outcome = readParameters(model);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_THAT(outcome.err, HasSubstr(c.error));
    const ZEL5_Params& p = model.mesh->params;
    EXPECT_EQ(p.nparSet + p.nmaterialsSet + p.nbrSet, c.entriesStored);
  }

  // A directory under the same name exists but yields no content, which must not pass for a file
  // without blocks.
  std::filesystem::remove("mesh.zel2d");
  std::filesystem::create_directory("mesh.zel2d");
  EXPECT_EQ(readParameters(Model()).result, -1) << "a file that cannot be read is not an empty one";
}

}  // namespace
}  // namespace zel::test
