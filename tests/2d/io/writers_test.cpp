// The formats that are only written, the choice by extension, and what all writers have in common.
#include "sample.h"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

using Files = InScratchDirectory;

TEST_F(Files, NodeFamilyIsWrittenToTheByteEveryTime) {
  const Sample sample;
  sample.mesh->trias[3].tag[2] = 0;
  // The second pass writes over the files of the first and must give the same bytes, so a save may
  // not change the mesh in a way that shows in the next one.
  for (const char* name : {"out.node", "out"}) {
    ASSERT_EQ(outcomeOf([&] { return ZEL2D_saveTetgenMesh(sample.mesh, name); }).result, 1);
    EXPECT_THAT(readFile("out.node"), ::testing::StartsWith("6 2 0 1\n\n1  0.000000000000000 0.000000000000000 0\n"
                                                            "2  1.000000000000000 0.000000000000000 3\n"));
    EXPECT_EQ(readFile("out.ele"), "2 3 1\n\n1 1 2 3 7\n2 1 3 4 7\n");
    // A neighbour stands at the place of the corner opposite the shared side, and -1 means none.
    // Side 3 1 is opposite corner 2 of triangle 1 2 3, so triangle 2 comes second in that row.
    EXPECT_EQ(readFile("out.neigh"), "2 3\n\n1 -1 2 -1 \n2 -1 -1 1 \n");
    EXPECT_EQ(readFile("out.poly"), "0 2 0 1\n2 1\n1 1 2 5\n2 3 4 6\n0 \n");
    // Rows 1 and 2 are the edges of the mesh. Row 3 is the side that the two triangles share; no
    // edge of the mesh covers it, so its reference is 0.
    EXPECT_EQ(readFile("out.edge"), "3 1\n1 1 2 5\n2 3 4 6\n3 3 1 0\n");
  }
  // Without a name the files take the mesh's output name, mesh.o.mesh, with the new ending
  // appended. An outline has edges but no triangles, so the files that list triangles are not
  // made.
  const Model outline(boundary({rectangle(1, 1)}));
  ASSERT_EQ(outcomeOf([&] { return ZEL2D_saveTetgenMesh(outline.mesh, nullptr); }).result, 1);
  EXPECT_EQ(readFile("mesh.o.mesh.edge"), "4 1\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 4 1 1\n");
  EXPECT_FALSE(fs::exists("mesh.o.mesh.ele") || fs::exists("mesh.o.mesh.neigh"));
}

TEST_F(Files, AVertexThatWasMovedAfterTheTrianglesWereSetIsWritten) {
  const Model model(grid(1)), copy;
  model.setScalars(model.met, [](Vec2) { return 1.0; });
  // Off the plane, too: a planar file has it in the plane.
  const auto move = [&] { return ZEL2D_Set_vertex3(model.mesh, 2, 1, 5, 0, 4); };
  ASSERT_TRUE(move() && ZEL2D_saveSol(model.mesh, model.met, "out.sol"));
  for (const char* name : {"out.mesh", "out.msh"}) {
    // The vertex is set again before each save, so that each writer meets it as ZEL2D_Set_vertex3
    // leaves it. Were it taken for unused, the copy would have 3 points instead of 4.
    ASSERT_TRUE(move() && ZEL2D_saveGenericMesh(model.mesh, nullptr, name));
    ASSERT_EQ(ZEL2D_loadGenericMesh(copy.mesh, nullptr, name), 1);
    ASSERT_EQ(copy.mesh->np, 4);
    EXPECT_EQ(copy.mesh->points[4].c[0], 2);
    // Succeeds only if out.sol also holds a value for the moved vertex, since a count that differs
    // from the mesh is refused.
    EXPECT_EQ(ZEL2D_loadMet(copy.mesh, copy.met, "out.sol"), 1);
  }
}

TEST_F(Files, DumpsAreWrittenToTheByte) {
  const Model model({.points = {{0, 0}, {9, 9}, {1, 0}, {0, 0.5}}, .trias = {{{1, 3, 4}, 7}}, .edges = {{3, 4, 5}}});
  ZEL5_Mesh* mesh = model.mesh;
  model.setScalars(model.met, [](Vec2 at) { return at.x; });
  model.setVectors(model.disp, [](Vec2 at) { return at; });
  mesh->points[2].tag = KT_REMOVED;
  mesh->points[3].tag = KT_RIDGE | KT_CORNER;
  mesh->points[4].tag = KT_RIDGE;
  // Both points get a normal, yet a.nor.sol shows only that of point 4: point 3 is a corner as
  // well as a ridge, and its normal is written as zeros.
  mesh->points[3].n[0] = mesh->points[4].n[0] = -1;
  // In the ZEL2D dumps the last argument decides about removed points. With 0 point 2 stays and
  // the triangle remains 1 3 4; with 1 it is left out and the triangle becomes 1 2 3. An ending
  // .mesh or .sol is cut from the name before .sol, .nor.sol or .disp.sol is added.
  ASSERT_TRUE(ZEL2D_dumpMesh(mesh, "raw", 0) && ZEL2D_dumpMesh(mesh, "packed", 1) &&
              ZEL2D_dumpMet(mesh, model.met, "a.mesh", 0) && ZEL2D_dumpNormals(mesh, "a.mesh", 1) &&
              ZEL2D_dumpDisp(mesh, model.disp, "a.sol", 1) && ZEL5_dumpTriangles(mesh, "trias"));

  const std::string head = "MeshVersionFormatted 1\n\nDimension 2\n\n", zeros = "0.000000 0.000000";
  const std::string lastPoints = "1.000000 0.000000 0\n0.000000 0.500000 0\n";
  EXPECT_EQ(readFile("raw"), head + "Vertices\n 4\n\n" + zeros + " 0\n9.000000 9.000000 0\n" + lastPoints +
                                 "Triangles\n 1\n\n1 3 4 7\nEdges\n 1\n\n3 4 5\nCorners\n 1\n\n3\nEnd\n");
  EXPECT_EQ(readFile("packed"), head + "Vertices\n 3\n\n" + zeros + " 0\n" + lastPoints +
                                    "Triangles\n 1\n\n1 2 3 7\nEdges\n 1\n\n2 3 5\nCorners\n 1\n\n2\nEnd\n");
  EXPECT_EQ(readFile("a.sol"), head + "SolAtVertices\n 4\n1 1\n\n0.000000\n9.000000\n1.000000\n0.000000\nEnd\n");
  const std::string vectors = head + "SolAtVertices\n 3\n1 2\n\n" + zeros + "\n";
  EXPECT_EQ(readFile("a.nor.sol"), vectors + zeros + "\n-1.000000 0.000000\nEnd\n");
  EXPECT_EQ(readFile("a.disp.sol"), vectors + "1.000000 0.000000\n0.000000 0.500000\nEnd\n");
  EXPECT_EQ(readFile("trias"),
            "----------> 1 TRIANGLES <----------\nnum 1 -> 1 3 4\nref   -> 7\ntag   -> 0 0 0\nedg   -> 0 0 0\n\n"
            "---------> END TRIANGLES <--------\n");
}

TEST_F(Files, FormatFollowsTheExtension) {
  // A name, the results of saving and loading it, the files that must exist after the save, and a
  // part of the load's error text, where the empty default matches any output.
  struct Case {
    const char* name;
    int saved, loaded;
    std::vector<std::string> files;
    const char* loadMessage = "";
  };
  // The table expects a build without VTK, so .vtk and .vtu fail both ways. An unknown ending is
  // kept and .meshb appended, as for a.txt; a.vtp is saved likewise. An a.msh carries the solution
  // itself and needs no a.sol. The empty name saves under the default output name, but loading
  // looks for the default input name, which does not exist here.
  for (const Case& c : {
           Case{"a.mesh", 1, 1, {"a.mesh", "a.sol"}},
           Case{"a.meshb", 1, 1, {"a.meshb", "a.sol"}},
           Case{"a.txt", 1, 1, {"a.txt.meshb", "a.txt.sol"}},
           Case{"a.msh", 1, 1, {"a.msh"}},
           Case{"a.mshb", 1, 1, {"a.mshb"}},
           Case{"a.node", 1, 0, {"a.node", "a.ele", "a.poly", "a.edge", "a.neigh", "a.node.sol"}, "Tetgen NOT IMPL"},
           Case{"a.vtp", 1, 0, {"a.vtp.meshb", "a.vtp.sol"}, "ZEL5_FMT_VtkVtp NOT IMPLEMENTED"},
           Case{"a.vtk", -1, -1, {}, "VTK library not founded."},
           Case{"a.vtu", -1, -1, {}, "VTK library not founded."},
           Case{"", 1, 0, {"mesh.o.mesh", "mesh.o.sol"}},
       }) {
    SCOPED_TRACE(c.name);
    // A directory for each case keeps the files of earlier cases out of the listing.
    const ScratchDirectory directory;
    const Sample sample;
    sample.setScalars(sample.met, [](Vec2 at) { return at.x; });
    EXPECT_EQ(outcomeOf([&] { return ZEL2D_saveGenericMesh(sample.mesh, sample.met, c.name); }).result, c.saved);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(".")) files.push_back(entry.path().filename());
    EXPECT_THAT(files, ::testing::UnorderedElementsAreArray(c.files));

    const Model model;
    const Outcome loaded = outcomeOf([&] { return ZEL2D_loadGenericMesh(model.mesh, model.met, c.name); });
    EXPECT_EQ(loaded.result, c.loaded);
    EXPECT_THAT(loaded.err, HasSubstr(c.loadMessage));
    EXPECT_EQ(model.met->np, c.loaded == 1 ? 6 : 0);
  }
}

TEST_F(Files, AMeditMeshMayLackItsSolutionButNotHaveABadOne) {
  const Sample sample;
  ASSERT_EQ(ZEL2D_saveMesh(sample.mesh, "mesh.mesh"), 1);
  // A null name stands for the mesh's input name, mesh.mesh; there is no mesh.sol beside it yet.
  EXPECT_EQ(ZEL2D_loadGenericMesh(sample.mesh, sample.met, nullptr), 1);
  // One value for six vertices: the whole load gives 0, although the mesh file is the one that was
  // just read.
  writeFile("mesh.sol", "SolAtVertices 1 1 1 0.5");
  const Outcome refused = outcomeOf([&] { return ZEL2D_loadGenericMesh(sample.mesh, sample.met, nullptr); });
  EXPECT_EQ(refused.result, 0);
  EXPECT_THAT(refused.err, HasSubstr("WRONG DATA TYPE OR WRONG SOLUTION NUMBER"));
}

TEST_F(Files, ProgressAndCountsGoToStandardOutput) {
  const Sample sample;
  sample.setScalars(sample.met, [](Vec2) { return 1; });
  sample.mesh->params.verbosity = 5;
  const auto saved = [&](const char* name) {
    return capture([&] { ZEL2D_saveGenericMesh(sample.mesh, sample.met, name); }).out;
  };
  EXPECT_EQ(saved("a.mesh"),
            "  %% a.mesh OPENED\n"
            "     NUMBER OF VERTICES              6   CORNERS          1   REQUIRED        1\n"
            "     NUMBER OF EDGES                 2   REQUIRED         1\n"
            "     NUMBER OF TRIANGLES             3   REQUIRED         1\n"
            "     NUMBER OF QUADRILATERALS        1   REQUIRED         1\n"
            "  %% a.sol OPENED\n");
  const std::string vertices = "     NUMBER OF VERTICES              6\n";
  const std::string elements =
      "     NUMBER OF TRIANGLES             2\n"
      "     NUMBER OF QUADRILATERALS        1\n"
      "     NUMBER OF EDGES                 2\n";
  EXPECT_EQ(saved("a.msh"), "  %% a.msh OPENED\n" + vertices + "     NUMBER OF TETRAHEDRA            0\n" + elements);
  EXPECT_THAT(saved("a.node"), ::testing::StartsWith("  %% a.node OPENED\n" + vertices +
                                                     "  %% a.ele OPENED\n     NUMBER OF ELEMENT              2\n"
                                                     "  %% a.poly OPENED\n     NUMBER OF EDGES              2\n"));

  const Model model;
  SolutionArray array(model);
  // At -4 the counts are printed but not the lines on opened files. The mesh is loaded first
  // because the solution in a.sol is checked against its six vertices.
  model.mesh->params.verbosity = -4;
  EXPECT_EQ(capture([&] { ZEL2D_loadMshMesh(model.mesh, nullptr, "a"); }).out, vertices + elements);
  EXPECT_EQ(capture([&] { ZEL2D_loadMet(model.mesh, model.met, "a"); }).out, "     NUMBER OF SCALAR VALUES        6\n");
  EXPECT_EQ(capture([&] { ZEL2D_loadAllSols(model.mesh, &array.sols, "a"); }).out,
            "     NUMBER OF SOLUTIONS PER ENTITY        1\n     TYPE OF SOLUTIONS:\n           SCALAR\n");
}

TEST_F(Files, NothingIsLoadedOrSavedWithoutAName) {
  const Sample sample;
  // The default names have to go first, as an empty or null name would otherwise fall back on
  // them.
  ZEL5_freeNames(sample.mesh, nullptr);
  const Outcome load = outcomeOf([&] { return ZEL2D_loadGenericMesh(sample.mesh, sample.met, ""); });
  const Outcome save = outcomeOf([&] { return ZEL2D_saveGenericMesh(sample.mesh, sample.met, nullptr); });
  const Outcome nodes = outcomeOf([&] { return ZEL2D_saveTetgenMesh(sample.mesh, nullptr); });
  EXPECT_THAT((std::array{load.result, save.result, nodes.result}), ElementsAre(-1, 0, 0));
  EXPECT_THAT(load.err, HasSubstr("ZEL2D_loadGenericMesh: please provide input file name"));
  EXPECT_THAT(save.err, HasSubstr("ZEL2D_saveGenericMesh: please provide output file name"));
  EXPECT_EQ(nodes.out, "\n  ## Error: ZEL5_saveNode: unable to save a file without a valid filename\n.");
  EXPECT_TRUE(fs::is_empty("."));
}

TEST_F(Files, ASolutionThatLacksItsValuesIsSkippedWithAWarning) {
  const Sample sample;
  // Claims a value for each point while none is stored. The save still gives 1 and leaves out only
  // the solution, so a.msh ends with its elements.
  sample.met->np = sample.mesh->np;
  for (const auto& [name, warning] : {std::pair{"a.mesh", "no metric data to save."}, {"a.msh", "missing data"}}) {
    const Outcome saved = outcomeOf([&, file = name] { return ZEL2D_saveGenericMesh(sample.mesh, sample.met, file); });
    EXPECT_EQ(saved.result, 1);
    EXPECT_THAT(saved.err, HasSubstr(warning));
  }
  EXPECT_FALSE(fs::exists("a.sol"));
  EXPECT_THAT(readFile("a.msh"), ::testing::EndsWith("$EndElements\n"));
}

TEST_F(Files, EveryWriterReportsAFullDiskAndAFileThatDoesNotOpen) {
  // The large mesh fails in a write, the small one only when its file is closed.
  for (const int cells : {1, 40}) {
    Shape shape = grid(cells);
    shape.edges = {{1, 2}};
    const Model model(shape);
    ZEL5_Mesh* mesh = model.mesh;
    ZEL5_Sol* met = model.met;
    mesh->nsols = 1;
    model.setVectors(met, [](Vec2 at) { return at; });
    // The inner lambda copies name and the pointers, because it runs after generic has returned.
    const auto generic = [&](const char* name) { return [=] { return ZEL2D_saveGenericMesh(mesh, met, name); }; };
    // Pairs the file that is to fail with a call that writes it. One save can write several files,
    // so a.node is saved in five entries, with a different file failing in each.
    const std::pair<const char*, std::function<int()>> writers[] = {
        {"a.mesh", generic("a.mesh")},
        {"a.meshb", generic("a.meshb")},
        {"a.sol", generic("a.mesh")},
        {"a.msh", generic("a.msh")},
        {"a.mshb", generic("a.mshb")},
        {"a.node", generic("a.node")},
        {"a.ele", generic("a.node")},
        {"a.poly", generic("a.node")},
        {"a.edge", generic("a.node")},
        {"a.neigh", generic("a.node")},
        {"a.solb", [&] { return ZEL2D_saveAllSols(mesh, &met, "a.solb"); }},
        {"a", [&] { return ZEL2D_dumpMesh(mesh, "a", 1); }},
        {"a.sol", [&] { return ZEL2D_dumpMet(mesh, met, "a", 1); }},
        {"a.nor.sol", [&] { return ZEL2D_dumpNormals(mesh, "a", 1); }},
        {"a.disp.sol", [&] { return ZEL2D_dumpDisp(mesh, met, "a", 1); }},
        {"a", [&] { return ZEL5_dumpTriangles(mesh, "a"); }},
    };
    for (const auto& [file, write] : writers) {
      // A link under the file's name leads either to /dev/full, which opens but takes no data, or
      // to the directory /, which cannot be opened for writing. The message must name the file
      // that failed, such as a.neigh, even where the save was given a.node.
      for (const auto& [target, message] : {std::pair{"/dev/full", "unable to write "}, {"/", "UNABLE TO OPEN "}}) {
        // Two entries use a.sol and two use a, so a link must not outlast its run.
        const ScratchDirectory directory;
        fs::create_symlink(target, file);
        const Outcome failed = outcomeOf(write);
        EXPECT_EQ(failed.result, 0) << file;
        EXPECT_THAT(failed.err, HasSubstr(message + std::string(file)));
      }
    }
  }
}

TEST_F(Files, ASolutionOfASmallerMeshIsNotWritten) {
  Model model(grid(1));
  model.setScalars(model.met, [](Vec2) { return 1; });
  model.dropSpareCapacity();
  // The metric still belongs to the 4 points of the first grid while the mesh now has 9. A
  // solution with no values is skipped with a warning, but one that is too short makes the save
  // fail.
  model.fill(grid(2));
  for (const char* name : {"a.mesh", "a.msh"}) {
    const Outcome refused = outcomeOf([&] { return ZEL2D_saveGenericMesh(model.mesh, model.met, name); });
    EXPECT_EQ(refused.result, 0);
    EXPECT_THAT(refused.err, HasSubstr("does not have values for all 9"));
  }
}

}  // namespace
}  // namespace zel::test
