/*
 * Checks the file names a mesh and its solution receive, and the helpers that split paths and name
 * codes. An empty output name is derived from the input name, and the solution names are derived
 * from those of the mesh. Names are charged to the memory budget of the mesh, so setting one can
 * fail.
 */
#include "common/core/blocks.h"
#include "support/console.h"
#include "support/fixtures.h"

namespace zel::test {
namespace {

TEST(Names, AreDerivedFromTheInput) {
  struct Case {
    const char *input, *givenOutput, *output, *solIn, *solOut;
  };
  // An extension that is recognised stays behind the inserted .o, while .node turns into .mesh.
  // Unknown endings such as .dat count as part of the name and get .mesh appended.
  for (const Case& c : {
           Case{"", "", "mesh.o.mesh", "mesh", "mesh.o.sol"},
           Case{"in.meshb", nullptr, "in.o.meshb", "in", "in.o.sol"},
           Case{"in.msh", "", "in.o.msh", "in.msh", "in.o.msh.sol"},
           Case{"in.node", "", "in.o.mesh", "in.node", "in.o.sol"},
           Case{"dir.old/in", "", "dir.old/in.o.mesh", "dir.old/in", "dir.old/in.o.sol"},
           Case{"in.o", "", "in.o.o.mesh", "in.o", "in.o.o.sol"},
           Case{"in.mshb", "res", "res.mshb", "in.mshb", "res.mshb.sol"},
           Case{"in.mesh", "res.vtk", "res.vtk", "in", "res.vtk.sol"},
           Case{"in.mesh", "../res.dat", "../res.dat.mesh", "in", "../res.dat.sol"},
           Case{"in.mesh", ".mesh", ".mesh.mesh", "in", ".sol"},
       }) {
    Model model;
    // The order matters: the output name is derived from the input name, and the solution names
    // from both.
    ASSERT_TRUE(ZEL2D_Set_inputMeshName(model.mesh, c.input) && ZEL2D_Set_outputMeshName(model.mesh, c.givenOutput));
    ASSERT_TRUE(ZEL2D_Set_inputSolName(model.mesh, model.met, "") &&
                ZEL2D_Set_outputSolName(model.mesh, model.met, ""));
    EXPECT_STREQ(model.mesh->nameout, c.output);
    EXPECT_STREQ(model.met->namein, c.solIn);
    EXPECT_STREQ(model.met->nameout, c.solOut);
  }
}

TEST(Names, MayBeSetToThemselvesAndAreAbsentAfterARefusal) {
  Model model;
  // The argument is the stored string itself, so it must be copied before the old one is freed.
  ASSERT_TRUE(ZEL2D_Set_inputMeshName(model.mesh, model.mesh->namein));
  EXPECT_STREQ(model.mesh->namein, "mesh.mesh");

  model.limitBudget(0);
  const Outcome refused = outcomeOf([&] { return ZEL2D_Set_inputMeshName(model.mesh, "longer.mesh"); });
  EXPECT_EQ(refused.result, 0);
  EXPECT_THAT(refused.err, HasSubstr("unable to allocate input mesh name."));
  EXPECT_EQ(model.mesh->namein, nullptr);
  // The old name is released before the new one is requested: its 10 bytes are free again but do
  // not suffice for the 12 of longer.mesh.
  EXPECT_EQ(model.mesh->memoryLimit - model.mesh->memoryUsed, sizeof("mesh.mesh"));
}

TEST(Names, AreTakenApart) {
  // A dot at the very start of the path does not begin an extension, but one after a slash does.
  EXPECT_STREQ(ZEL5_fileExtension(".hidden"), "");
  EXPECT_STREQ(ZEL5_fileExtension("dir/.hidden"), ".hidden");
  // The extension is matched by its beginning and with regard to case; otherwise the given default
  // of 5 is returned.
  EXPECT_EQ(ZEL5_formatFromExtension(".meshXYZ", 5), ZEL5_FMT_MeditASCII);
  EXPECT_EQ(ZEL5_formatFromExtension(".MESH", 5), 5);
  EXPECT_STREQ(Text(ZEL5_fileDirectory("/c")).get(), "");
  EXPECT_EQ(ZEL5_fileDirectory("c"), nullptr);
  // A null extension strips nothing, while an empty one cuts at the first dot after the last
  // slash.
  EXPECT_STREQ(Text(ZEL5_stripExtension("x.y/z.w", nullptr)).get(), "x.y/z.w");
  EXPECT_STREQ(Text(ZEL5_stripExtension("a/b.c.d", "")).get(), "a/b");
  char* base = ZEL5_fileBaseName("a/b.c");
  EXPECT_STREQ(base, "b.c");
  // The returned name belongs to the caller.
  free(base);
  EXPECT_EQ(ZEL5_fileBaseName(nullptr), nullptr);
}

TEST(Names, OfCodesAndTags) {
  EXPECT_STREQ(ZEL5_formatName(ZEL5_FMT_Tetgen), "ZEL5_FMT_Tetgen");
  EXPECT_STREQ(ZEL5_entityName(-1), "ZEL5_Unknown");
  EXPECT_STREQ(ZEL5_typeName(4), "ZEL5_Unknown");
  // The bit 0x4000 overrides the other tags, so only Removed is named.
  EXPECT_STREQ(ZEL5_tagName(0x4004), "Removed");
  EXPECT_STREQ(ZEL5_tagName(0x14), "Required Boundary tag(s).");
  EXPECT_THAT(ZEL5_tagName(0x3fff), ::testing::EndsWith("Parbdybdy Parbdy tag(s)."));
}

}  // namespace
}  // namespace zel::test
