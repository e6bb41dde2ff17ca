/*
 * Checks the Medit mesh writer against fixed bytes and the reader against one expected mesh. That
 * mesh exists as kText and as the blocks of binarySample, and many inputs are these with a change
 * in layout, byte order, precision or a single number. Inputs go to disk through load, are read by
 * ZEL2D_loadMesh and are compared as the text that entitiesOf prints. A read mesh gives 1, an
 * absent file 0 with the old mesh kept, and a damaged file -1 with the mesh left empty.
 */
#include "sample.h"

namespace zel::test {
namespace {

using MeditMesh = InScratchDirectory;

// Sample as it looks once its unused entities are left out. Point 2 is removed, so points 3 to 7
// become 2 to 6 and the quadrilateral 3 6 7 4 is written as 2 5 6 3. Edge 1 ended at that point
// and is gone, so required edge 3 has number 2.
const std::string kText =
    "MeshVersionFormatted 2\n\n\nDimension 2\n \n\n"
    "Vertices\n6\n0 0 0\n1 0 3\n1 1 0\n0 1 0\n2.5 0 0\n2.5 1 0\n\n\nCorners\n1\n2\n\n\nRequiredVertices\n1\n3\n\n\n"
    "Edges\n2\n1 2 5\n3 4 6\n\n\nRequiredEdges\n1\n2\n\n\n"
    "Triangles\n2\n1 2 3 7\n1 3 4 7\n\n\nRequiredTriangles\n1\n2\n\n\n"
    "Quadrilaterals\n1\n2 5 6 3 8\n\n\nRequiredQuadrilaterals\n1\n1\n\n\nEnd\n";

// Same sections and order as kText. A block is its keyword number, the position where it ends,
// then its values. No end block is added, so that callers can first append further blocks or
// damage.
Bytes binarySample(Bytes file = {}) {
  file.add(1, file.single ? 1 : 2).block(3, 2);
  file.block(4, 6, 0., 0., 0, 1., 0., 3, 1., 1., 0, 0., 1., 0, 2.5, 0., 0, 2.5, 1., 0).block(13, 1, 2).block(15, 1, 3);
  file.block(5, 2, 1, 2, 5, 3, 4, 6).block(16, 1, 2).block(6, 2, 1, 2, 3, 7, 1, 3, 4, 7).block(17, 1, 2);
  return file.block(7, 1, 2, 5, 6, 3, 8).block(18, 1, 1);
}

Outcome load(const Model& model, const char* name, const std::string& content) {
  writeFile(name, content);
  return outcomeOf([&] { return ZEL2D_loadMesh(model.mesh, name); });
}

TEST_F(MeditMesh, IsWrittenToTheByte) {
  const Sample sample;
  ASSERT_EQ(ZEL2D_saveMesh(sample.mesh, "a.mesh"), 1);
  EXPECT_EQ(readFile("a.mesh"), kText);
  ASSERT_EQ(ZEL2D_saveMesh(sample.mesh, "a"), 1);
  EXPECT_EQ(readFile("a.meshb"), binarySample().block(54).content);

  // Point 4 is the one required vertex; without it the whole section goes, not just its entry.
  sample.mesh->params.nosurf = 1;
  sample.mesh->points[4].tag |= KT_NOSURF;
  ASSERT_EQ(ZEL2D_saveMesh(sample.mesh, "a.mesh"), 1);
  EXPECT_EQ(readFile("a.mesh"), replaced(kText, "\n\nRequiredVertices\n1\n3\n", ""));
}

TEST_F(MeditMesh, LoadsAlikeInEveryEncodingAndReplacesTheOldMesh) {
  std::string crlf;
  for (const char c : kText) crlf += c == '\n' ? "\r\n" : std::string(1, c);
  const std::string comment = "# " + std::string(200, '-') + " Triangles End\n";
  // Apart from the first, the files stray from the plain form in ways the reader must accept.
  // Where Vertices occurs twice, text keeps the later section (loose.mesh) and binary the earlier
  // one (swapped.meshb), where the unknown block 99 is stepped over too.
  const std::pair<const char*, std::string> files[] = {
      {"plain.mesh", kText},
      {"crlf.mesh.old", crlf},
      {"loose.mesh", comment + "Vertices 1 5 5 5 Ridges 1 1 " + replaced(kText, "1 0 3\n", "+1e0 .0 +3 # corner\n")},
      {"unended.mesh", replaced(kText, "\n\n\nEnd\n", "")},
      {"geometric.mesh", "VerticesOnGeometricVertices 1 1 1 EdgesOnGeometricEdges 1 1 1 Endpoints 0 " + kText},
      {"double.meshb", binarySample().block(54).add("trailing bytes").content},
      {"single.meshb", binarySample({.single = true}).content},
      {"swapped.meshb", binarySample({.swapped = true}).block(99, 1, 2).block(4, 1, 5., 5., 5).block(54).content},
      {"both.meshb", binarySample({.swapped = true, .single = true}).content},
  };
  const Model model;
  size_t memoryUsed = 0;
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    ASSERT_EQ(load(model, name, content).result, 1);
    EXPECT_EQ(entitiesOf(*model.mesh), kSampleEntities);
    EXPECT_EQ(model.mesh->edges[1].tag, KT_REFERENCE | KT_BDY);
    // A load that did not give back the memory of the mesh it replaces would raise this number.
    if (memoryUsed == 0) memoryUsed = model.mesh->memoryUsed;
    EXPECT_EQ(model.mesh->memoryUsed, memoryUsed);
    ASSERT_EQ(ZEL2D_saveMesh(model.mesh, "out.mesh"), 1);
    EXPECT_EQ(readFile("out.mesh"), kText);
  }
  EXPECT_EQ(ZEL2D_loadMesh(model.mesh, "absent"), 0);
  EXPECT_EQ(entitiesOf(*model.mesh), kSampleEntities);
  EXPECT_EQ(ZEL2D_loadMesh(model.mesh, "plain"), 1);
}

TEST_F(MeditMesh, IsPutInOrderWithANote) {
  const Model model;
  model.mesh->params.verbosity = 4;
  const std::string points = "MeshVersionFormatted 1 Vertices 5 0 0 -1 0.1 0 0 0 1 0 7 7 0 8 8 0 ";
  // Triangle 1 3 2 on (0,0), (0,1), (0.1,0) has area (0 * 0 - 1 * 0.1) / 2 = -0.05 and is turned
  // to 1 2 3; the second has no area and stays. Point 4 has an edge but no triangle and becomes
  // unused, while point 5 is required and stays in use.
  const Outcome loaded = load(model, "a.mesh",
                              points + "Triangles 2 1 3 2 -2 1 1 2 0 Edges 1 1 4 0 Corners 1 4 RequiredVertices 1 5 " +
                                  "RequiredTriangles 2 3 0");
  ASSERT_EQ(loaded.result, 1);
  EXPECT_EQ(entitiesOf(*model.mesh), "0 0 :1;0.1 0 :0;0 1 :0;7 7 :0 unused;8 8 :0;\n1 4 :0;\n1 2 3 :2;1 1 2 :0;\n\n");
  // entitiesOf prints six digits, which would hide rounding to single precision, so the value is
  // compared exactly.
  EXPECT_EQ(model.mesh->points[2].c[0], 0.1);
  const std::string frame = "     " + std::string(65, '$') + " \n";
  EXPECT_EQ(loaded.out, "  %% a.mesh OPENED\n\n" + frame +
                            "         BAD ORIENTATION : vol < 0 --        1 element(s) reoriented\n" + frame + "\n\n" +
                            frame + "         WARNING : 2 entities with unexpected refs (ref< 0).\n" +
                            "                   We take their absolute values.\n" + frame + "\n" +
                            "     NUMBER OF VERTICES              5  CORNERS         1\n"
                            "     NUMBER OF TRIANGLES             2\n     NUMBER OF EDGES                 1\n"
                            "     NUMBER OF REQUIRED ENTITIES: \n               VERTICES              1 \n"
                            "               TRIANGLES             2 \n     NUMBER OF CORNERS               1 \n");
  EXPECT_THAT(loaded.err, HasSubstr("required triangle number        3 ignored."));
  EXPECT_THAT(loaded.err, HasSubstr("required triangle number        0 ignored."));

  ASSERT_EQ(load(model, "a.mesh", points).result, 1);
  EXPECT_EQ(countOf(usedPoints(*model.mesh)), 5);
}

TEST_F(MeditMesh, TextIsReadInFullWhateverTheRecordHeld) {
  const Model model;
  // This leaves ver at 1 in the mesh. The text that follows states no version, and the old value
  // must not shorten its numbers.
  ASSERT_EQ(load(model, "single.meshb", binarySample({.single = true}).content).result, 1);
  ASSERT_EQ(model.mesh->ver, 1);
  ASSERT_EQ(load(model, "a.mesh", "Vertices 3 0.123456789012 0 1 1 0 0 0 1 0 Triangles 1 1 2 3 0").result, 1);
  EXPECT_EQ(model.mesh->points[1].c[0], 0.123456789012);
}

TEST_F(MeditMesh, TravelsInThreeDimensions) {
  const Sample sample;
  sample.mesh->params.medit3d = 2;
  ASSERT_TRUE(ZEL2D_saveMesh(sample.mesh, "a.mesh") && ZEL2D_saveMesh(sample.mesh, "a.meshb"));
  EXPECT_THAT(readFile("a.mesh"), HasSubstr("Dimension 3\n \n\nVertices\n6\n0 0 0 0\n1 0 0 3\n"));
  // Eight integers, up to and including the count, take 32 bytes. A vertex takes three doubles and
  // a reference, 3 * 8 + 4 = 28, so the block ends at 32 + 6 * 28 = 200.
  EXPECT_TRUE(
      readFile("a.meshb").starts_with(Bytes{}.add(1, 2, 3, 20, 3, 4, 32 + 6 * 28, 6, 0., 0., 0., 0, 1.).content));
  ASSERT_EQ(ZEL2D_loadMesh(sample.mesh, "a.mesh"), 1);
  EXPECT_EQ(entitiesOf(*sample.mesh), kSampleEntities);
  EXPECT_EQ(load(sample, "flat.mesh", kText).out, "WRONG USE OF 3dMedit option \n");
  EXPECT_THAT(load(sample, "a.meshb", binarySample({.single = true}).content).err, HasSubstr("binary not available"));
}

// Starts from a filled mesh, so that an empty one afterwards proves that the old content was
// dropped along with the damaged one.
void expectRefused(const char* name, const std::string& content, const std::string& message) {
  SCOPED_TRACE(message);
  const Sample sample;
  const Outcome refused = load(sample, name, content);
  EXPECT_EQ(refused.result, -1);
  EXPECT_THAT(refused.out + refused.err, HasSubstr(message));
  EXPECT_TRUE(isEmpty(*sample.mesh));
}

TEST_F(MeditMesh, DamagedTextIsRefused) {
  // The text after a keyword picks the section: "Edges\n2" is Edges with its two entries, while
  // "Edges\n1\n2" lies in RequiredEdges. The reference -2147483648 is refused because 2147483648
  // exceeds the largest int.
  for (const Damage& damage : std::initializer_list<Damage>{
           {"1 3 4 7", "1 x 4 7", "Triangles, entry 2: \"x\" is not a number"},
           {"1 3 4 7", "1 3 4.5 7", "fscanf counts 0 args"},
           {"1 3 4 7", "1 3 7 7", "Triangles, entry 2: vertex number 7 is not between 1 and 6"},
           {"2 5 6 3", "2 5 6 0", "Quadrilaterals, entry 1: vertex number 0"},
           {"3 4 6", "3 -4 6", "Edges, entry 2: vertex number -4"},
           {"3 4 6", "3 4 -2147483648", "Edges, entry 2: the reference -2147483648 has no absolute value"},
           {"2.5 0", "nan 0", "Vertices, entry 5: a coordinate is not finite"},
           {"Corners\n1\n2", "Corners\n1\n7", "Corners, entry 1: vertex number 7"},
           {"Vertices\n1\n3", "Vertices\n1\n0", "RequiredVertices, entry 1: vertex number 0"},
           {"Edges\n1\n2", "Edges\n1\n3", "RequiredEdges, entry 1: edge number 3"},
           {"Edges\n2", "Edges\n3", "Edges, entry 3: \"RequiredEdges\" is not a number"},
           {"Edges\n2", "Edges\n-2", "Edges: the count -2 is negative"},
           {"Edges\n2", "Edges\ntwo", "Edges: \"two\" is not a number"},
           {"Vertices\n6", "Vertices\n2147483647", "Vertices: the count 2147483647 is more than the file can hold"},
           {"Vertices\n6", "Vertices\n0", "  ** MISSING DATA : no point\n"},
           {"Dimension 2", "Dimension 3", "BAD DIMENSION : 3\n"},
           {"1\n\n\nEnd\n", "", "Reading error: fscanf counts -1 args\n"},
       }) {
    expectRefused("bad.mesh", replaced(kText, damage.part, damage.replacement), damage.message);
  }
}

TEST_F(MeditMesh, DamagedBinaryIsRefused) {
  const std::string sound = binarySample().content;
  expectRefused("bad.meshb", sound.substr(0, sound.size() - 2), "Reading error");
  expectRefused("bad.meshb", "", "Reading error");
  // Position 20 lies before this block, and 8 in the next case is where the block itself starts. A
  // reader that jumped there would meet the same block again without end.
  expectRefused("bad.meshb", binarySample().add(99, 20).content, "the end position 20 does not advance");
  expectRefused("bad.meshb", Bytes{}.add(1, 2, 4, 8, 0).content, "Vertices: the end position 8 does not advance");
  expectRefused("bad.meshb", Bytes{}.add(1, 2).block(4, 1 << 30).content, "more than the file can hold");
  expectRefused("bad.meshb", Bytes{}.add(7, 2).block(3, 3).content, "BAD FILE ENCODING\nBAD MESH DIMENSION : 3\n");
  for (const int version : {0, 3}) {
    Bytes file{.swapped = true};
    file.add(1, version).block(3, 2).block(4, 1, 0., 0., 0).block(54);
    expectRefused("bad.meshb", file.content, "ZEL2D_loadMesh: binary files of version " + std::to_string(version));
  }
}

}  // namespace
}  // namespace zel::test
