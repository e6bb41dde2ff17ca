/*
 * Saves and loads Gmsh files in text and binary form and compares them with expected bytes or
 * entities. kMesh is the text of the sample mesh, and field and binaryTriangle build further
 * content, which the last test damages one spot at a time. load writes such content to a file and
 * reads it into a model. Several tests load repeatedly into the same model, so that leftovers of
 * the previous mesh would show.
 */
#include "sample.h"

namespace zel::test {
namespace {

using Gmsh = InScratchDirectory;

// Contains six points, two edges, two triangles and a quadrilateral, eleven elements in all.
// DamagedFilesAreRefused replaces pieces of this text, so its spacing matters there as well.
const std::string kMesh =
    "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n"
    "$Nodes\n6\n 1 0 0 0\n 2 1 0 0\n 3 1 1 0\n 4 0 1 0\n 5 2.5 0 0\n 6 2.5 1 0\n$EndNodes\n"
    "$Elements\n11\n1 15 2 0 0 1\n2 15 2 3 3 2\n3 15 2 0 0 3\n4 15 2 0 0 4\n5 15 2 0 0 5\n6 15 2 0 0 6\n"
    "7 1 2 5 5 1 2\n8 1 2 6 6 3 4\n9 2 2 7 7 1 2 3\n10 2 2 7 7 1 3 4\n11 3 2 8 8 2 5 6 3\n$EndElements\n";

// The same values at all six nodes.
std::string field(const std::string& name, int components, const std::string& values) {
  // The header gives one name, one real number and three integers: the step 0, the components and
  // the six nodes. The caller supplies the quotes, since names without them occur too.
  std::string text = "$NodeData\n1\n" + name + "\n1\n0.0\n3\n0\n" + std::to_string(components) + "\n6\n";
  for (int ip = 1; ip <= 6; ++ip) text += std::to_string(ip) + " " + values + "\n";
  return text + "$EndNodeData\n";
}

Outcome load(const Model& model, const std::string& content) {
  // The file is in.msh but the loader is given only in, so it has to complete the name itself.
  writeFile("in.msh", content);
  return outcomeOf([&] { return ZEL2D_loadMshMesh(model.mesh, model.met, "in"); });
}

TEST_F(Gmsh, TextIsWrittenToTheByte) {
  const Sample sample;
  const auto saved = [&](ZEL5_Sol* sol) {
    return ZEL2D_saveMshMesh(sample.mesh, sol, "a.msh") ? readFile("a.msh") : "";
  };
  // Neither change may reach the file: a negative point reference is written as 0, and so is the
  // third coordinate.
  sample.mesh->points[3].ref = -3;
  sample.mesh->points[3].c[2] = 4;
  EXPECT_EQ(saved(nullptr), kMesh);
  EXPECT_EQ(saved(sample.met), kMesh);
  // Only the last part of the path enters the field's name, as h:metric.
  ASSERT_TRUE(ZEL2D_Set_inputSolName(sample.mesh, sample.met, "dir/h"));
  sample.setScalars(sample.met, [](Vec2) { return 1.0 / 3; });
  EXPECT_EQ(saved(sample.met), kMesh + field("\"h:metric\"", 1, "0.333333333333333"));
  sample.setVectors(sample.met, [](Vec2) { return Vec2{1, 2}; });
  EXPECT_EQ(saved(sample.met), kMesh + field("\"h:metric\"", 3, "1 2 0"));
  // The three values are xx, xy and yy. They are written as a full 3 by 3 matrix with 1 in the
  // last place, so that it stays invertible.
  sample.setTensors(sample.met, [](Vec2) { return std::array{1.0 / 3, 2.0, 3.0}; });
  EXPECT_EQ(saved(sample.met), kMesh + field("\"h:metric\"", 9, "0.333333333333333 2 0 2 3 0 0 0 1 "));
}

TEST_F(Gmsh, MeshAndMetricTravelInBothForms) {
  const Sample sample;
  sample.setTensors(sample.met, [](Vec2 at) { return std::array{at.x, at.y, 7.0}; });
  const Model loaded;
  for (const char* name : {"a.msh", "b.mshb", "c"}) {
    ASSERT_EQ(ZEL2D_saveMshMesh(sample.mesh, sample.met, name), 1);
    ASSERT_EQ(ZEL2D_loadMshMesh(loaded.mesh, loaded.met, name), 1);
    EXPECT_EQ(entitiesOf(*loaded.mesh), kSampleEntities);
    EXPECT_THAT(valuesOf(*loaded.met), ElementsAre(0, 0, 7, 1, 0, 7, 1, 1, 7, 0, 1, 7, 2.5, 0, 7, 2.5, 1, 7));
  }
  // A file that does not exist gives 0 and leaves the model as it was, unlike damaged content,
  // which gives -1 and empties it.
  EXPECT_EQ(ZEL2D_loadMshMesh(loaded.mesh, loaded.met, "absent"), 0);
  EXPECT_EQ(entitiesOf(*loaded.mesh), kSampleEntities);
  ASSERT_EQ(load(loaded, kMesh).result, 1);
  // The text has no field, so the values of the previous load must be gone.
  EXPECT_EQ(loaded.met->values, nullptr);
}

TEST_F(Gmsh, AllFieldsTravelInBothForms) {
  const Model model;
  SolutionArray array(model);
  writeFile("none.msh", kMesh);
  ASSERT_EQ(ZEL2D_loadMshMesh_and_allData(model.mesh, &array.sols, "none.msh"), 1);
  EXPECT_EQ(model.mesh->nsols, 0);

  std::string content = kMesh + field("\"wind speed\"", 3, "1 2 3") + field("stress", 9, "1 2 3 4 5 6 7 8 9");
  for (int i = 0; i < 40; ++i) content += field("\"h\"", 1, std::to_string(i));
  writeFile("a.msh", content);
  // Each file is read back from the one written before, which takes the fields from text to binary
  // and back.
  for (const auto& [from, to] : {std::pair{"a.msh", "b.mshb"}, {"b.mshb", "c.msh"}, {"c.msh", "d.msh"}}) {
    ASSERT_EQ(ZEL2D_loadMshMesh_and_allData(model.mesh, &array.sols, from), 1);
    ASSERT_EQ(model.mesh->nsols, 42);
    // Takes the values of node 6, the last, where a wrong stride would show. A vector keeps two of
    // its three values, and a tensor the entries 1, 2, 4 and 5 of its nine, the upper left 2 by 2
    // block.
    const auto lastValues = [&](int i) { return std::vector(valuesAt(array.sols[i], 6), valuesAt(array.sols[i], 7)); };
    EXPECT_STREQ(array.sols[0].namein, "wind speed");
    EXPECT_THAT(lastValues(0), ElementsAre(1, 2));
    EXPECT_THAT(lastValues(1), ElementsAre(1, 2, 4, 5));
    EXPECT_THAT(lastValues(41), ElementsAre(39));
    ASSERT_EQ(ZEL2D_saveMshMesh_and_allData(model.mesh, &array.sols, to), 1);
  }
}

Bytes binaryTriangle(Bytes file, int type = 2, int tags = 2) {
  file.add("$MeshFormat\n2.2 1 ", file.single ? "4\n" : "8\n", 1, "\n$EndMeshFormat\n");
  file.add("$Nodes\n3\n", 1, 0., 0., 0., 2, 1., 0., 0., 3, 0., 1., 0., "\n$EndNodes\n");
  // In binary form elements come in groups headed by type, count and number of tags. The three
  // points form one group, the last element another; tags changes only the header, and the two
  // nines stay.
  file.add("$Elements\n4\n", 15, 3, 2, 1, 0, 0, 1, 2, 0, 0, 2, 3, 0, 0, 3, type, 1, tags, 4, 9, 9, 1, 2, 3);
  file.add("\n$EndElements\n$NodeData\n1\n\"h:metric\"\n1\n0.0\n3\n0\n1\n3\n");
  return file.add(1, 0.5, 2, 1.5, 3, 2.5, "\n$EndNodeData\n");
}

TEST_F(Gmsh, EveryBinaryEncodingLoadsAndIsWrittenBackAsDoubles) {
  const Model model;
  for (const Bytes& form : {Bytes{}, Bytes{.swapped = true}, Bytes{.single = true}, Bytes{true, true}}) {
    ASSERT_EQ(load(model, binaryTriangle(form).content).result, 1);
    ASSERT_EQ(ZEL2D_saveMshMesh(model.mesh, model.met, "out.mshb"), 1);
    // Whatever the byte order and precision of the input, the output has to equal the plain form
    // with doubles.
    EXPECT_EQ(readFile("out.mshb"), binaryTriangle({}).content);
  }
}

TEST_F(Gmsh, ForeignFilesArePutInOrder) {
  const std::string content =
      "$MeshFormat\r\n2.1 0 8\r\n$EndMeshFormat\r\n$PhysicalNames\r\n1\r\n2 1 \"air\"\r\n$EndPhysicalNames\r\n"
      "$Nodes\r\n4\r\n3 0 1 0\r\n1 0 0 0\r\n4 5 5 5\r\n2 1 0 0\r\n$EndNodes\r\n$Elements\r\n5\r\n"
      "1 8 2 1 1 1 2 4\r\n2 1 2 -10 1 1 2\r\n3 1 2 4 1 2 3\r\n4 2 4 -6 1 1 2 1 3 2\r\n5 9 2 1 1 1 2 3 1 2 3\r\n"
      "$EndElements\r\n"
      "$NodeData\r\n2\r\n\"h\"\r\n\"more\"\r\n0\r\n4\r\n0\r\n1\r\n4\r\n0\r\n4 4\r\n3 3\r\n2 2\r\n1 1\r\n$EndNodeData\r\n";
  // The nodes come in the order 3, 1, 4, 2 and are stored by number. Node 4 belongs to no element
  // that is read, so it stays unused.
  const std::string points = "0 0 :0;1 0 :0;0 1 :0;5 5 :0 unused;\n";
  const Model model;
  const Outcome loaded = load(model, content);
  ASSERT_EQ(loaded.result, 1);
  // The references -10 and -6 become 10 and 6, and the triangle 1 3 2 is turned round. The
  // elements of types 8 and 9 are left out.
  EXPECT_EQ(entitiesOf(*model.mesh), points + "1 2 :10;2 3 :4;\n1 2 3 :6;\n\n");
  EXPECT_THAT(valuesOf(*model.met), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(loaded.err, HasSubstr("format version (2.1) may be not supported"));
  EXPECT_THAT(loaded.err, HasSubstr("unexpected type for at least 1 element: element 0, type 8\n"));
  EXPECT_THAT(loaded.out, HasSubstr("2 entities with unexpected refs (ref< 0). We take their absolute values.\n"));
  EXPECT_THAT(loaded.out, HasSubstr("       1 element(s) reoriented\n"));

  // With iso set, the edge of reference 10 is dropped and the triangle's reference becomes 0. The
  // edge table is then sized for the one edge that is kept.
  model.mesh->params.iso = 1;
  ASSERT_EQ(load(model, content).result, 1);
  EXPECT_EQ(entitiesOf(*model.mesh), points + "2 3 :4;\n1 2 3 :0;\n\n");
  EXPECT_EQ(model.mesh->namax, 1);
}

TEST_F(Gmsh, ABoundaryKeepsAllItsPoints) {
  const Model outline(boundary({rectangle(1, 1)})), model;
  ASSERT_EQ(ZEL2D_saveMshMesh(outline.mesh, nullptr, "a.msh"), 1);
  const Outcome loaded = load(model, readFile("a.msh"));
  ASSERT_EQ(loaded.result, 1);
  EXPECT_EQ(loaded.out, "  ** WARNING NO GIVEN TRIANGLE\n");
  // Without triangles no point is in use by one, yet the points must not be marked unused.
  EXPECT_EQ(entitiesOf(*model.mesh), entitiesOf(*outline.mesh));
}

void expectRefused(const std::string& content, const std::string& message) {
  SCOPED_TRACE(message);
  // Starts from a filled model, so that the last check proves that a refused load empties both
  // mesh and metric.
  const Sample sample;
  const Outcome refused = load(sample, content);
  EXPECT_EQ(refused.result, -1);
  EXPECT_THAT(refused.err, HasSubstr(message));
  EXPECT_TRUE(isEmpty(*sample.mesh) && !sample.met->values);
}

TEST_F(Gmsh, DamagedFilesAreRefused) {
  const std::string sizes = field("\"h\"", 1, "0.5");
  // A row names a piece of the text, its replacement and part of the expected message. Huge counts
  // have to be refused by comparison with the file's size, and a third coordinate of 2e-15 is
  // already enough to make the mesh not two-dimensional.
  for (const Damage& damage : std::initializer_list<Damage>{
           {" 3 1 1 0", " 2 1 1 0", "$Nodes, entry 3: node number 2 is repeated"},
           {" 3 1 1 0", " 7 1 1 0", "$Nodes, entry 3: node number 7 is not between 1 and 6"},
           {" 3 1 1 0", " 3 1 y 0", "$Nodes, entry 3: \"y\" is not a number"},
           {" 3 1 1 0", " 3 1 1 2e-15", "ZEL2D_2dMeshCheck: Input mesh must be a two-dimensional mesh."},
           {"$Nodes\n6", "$Nodes\n0", "  ** MISSING DATA.\n"},
           {"$Nodes\n6", "$Nodes\n-6", "$Nodes: the count -6 is negative"},
           {"$Elements\n11", "$Elements\n2000000000", "$Elements: the count 2000000000 is more than the file can hold"},
           {"7 7 1 3 4", "7 7 1 3 0", "$Elements, entry 10: node number 0"},
           {"0 0 6", "0 0 7", "$Elements, entry 6: node number 7"},
           {"5 5 1 2", "-2147483648 5 1 2", "$Elements, entry 7: the reference -2147483648 has no absolute value"},
           {"9 2 2 7 7", "9 2 1 7", "elt 8 (type 2): Expected at least 2 tags (1 given).\n"},
           {"11 3 2 8 8 2 5 6 3", "11 4 2 8 8 2 5 6 3", "ZEL2D_loadMshMesh: Input mesh must be a two-dimensional"},
           {"2 2 7 7 1 2 3\n10 2 2 7 7 1 3 4\n11 3", "9 2 7 7 1 2 3 1 2 3\n10 9 2 7 7 1 3 4 1 3 4\n11 10",
            "_part1: the triangles and quadrilaterals are all of types that are not read, such as type 9."},
           {"7 7 1 3 4\n11 3 2 8 8 2 5 6 3", "7 7 1 3\n4 3\n12 2 2 7 7 1 2 3", "an element up to here is incomplete"},
           {"$EndElements\n", "$EndElements\n$Elements\n1\n1 2 2 7 7 1 2 3\n", "a second such section"},
           {"3 0.5", "2 0.5", "$NodeData, entry 3: node number 2 is repeated"},
           {"3 0.5", "9 0.5", "$NodeData, entry 3: node number 9"},
           {"0.0\n3", "0.0\n2", "node data: Expected at least 3 tags (2 given).\n"},
           {"0\n1\n6\n", "0\n1\n5\n", "IN THE SOLUTION (5) \n"},
           {"0\n1\n6\n", "0\n6\n6\n", "  ** DATA TYPE IGNORED 6 \n"},
           {"6 0.5\n$EndNodeData\n", "6", "Reading error: fscanf counts -1 args\n"},
           {sizes, sizes + sizes, "Error: SEVERAL SOLUTIONS FOUND (2)\n"},
           {sizes, field("\"u\"", 3, "1 2 3"), "  ** ERROR WHEN PARSING THE INPUT FILE\n"},
       }) {
    expectRefused(replaced(kMesh + sizes, damage.part, damage.replacement), damage.message);
  }
  const std::string binary = binaryTriangle({}).content;
  // The closing line takes 14 bytes, so cutting 20 removes 6 of the 8 bytes of the last value.
  expectRefused(binary.substr(0, binary.size() - 20), "Reading error");
  // Changes the number of components, which lies between the step 0 and the 3 nodes.
  expectRefused(replaced(binary, "0\n1\n3\n", "0\n2000000000\n3\n"), "more than the file can hold");
  expectRefused(binaryTriangle({}, 8).content, "unexpected type of element (8) for at least 1 element (3).\n");
  expectRefused(binaryTriangle({}, 2, 1).content, "Expected at least 2 tags per element (1 given).\n");
}

}  // namespace
}  // namespace zel::test
