// How the entries refuse, fail and end.
#include <cmath>
#include <csignal>

#include "2d/run/frame.h"
#include "2d/run/motion_run.h"
#include "common/core/budget.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace zel::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;

using Entry = int (*)(Model&);

// These wrappers give the entries one signature, so that a table can run the same case through
// several of them.
int adapt(Model& m) { return ZEL2D_zel2dlib(m.mesh, m.met); }
int generate(Model& m) { return ZEL2D_zel2dmesh(m.mesh, m.met); }
int cut(Model& m) { return ZEL2D_zel2dls(m.mesh, m.ls, m.met); }
int move(Model& m) { return ZEL2D_zel2dmov(m.mesh, m.met, m.disp); }
int cutNothing(Model& m) { return ZEL2D_zel2dls(m.mesh, nullptr, m.met); }
int moveNothing(Model& m) { return ZEL2D_zel2dmov(m.mesh, nullptr, nullptr); }
// The motion that the entry would run if it had its library.
int moveAnyway(Model& m) { return runMotion(*m.mesh, *m.met, *m.disp); }

// A 4 by 4 square away from the origin, so that a mesh left in the unit box shows.
Shape placed(Shape shape) {
  // Maps the unit square to x from 8 to 12 and y from 16 to 20, with its centre at (10, 18).
  for (Vec2& point : shape.points) point = 4 * point + Vec2{8, 16};
  return shape;
}

// Generation starts from boundary edges alone and refuses a mesh with triangles, so it gets an
// outline of 8 edges; the others get 25 points and 32 triangles.
void fillFor(Entry entry, Model& model) {
  model.fill(placed(entry == generate ? boundary({rectangle(1, 1, 2)}) : grid(4)));
  // The zero line lies at x = 10.1, just off the grid line at 10, so it has to cut through
  // triangles.
  if (entry == cut) model.setScalars(model.ls, [](Vec2 p) { return p.x - 10.1; });
}

// A mesh without points has none out of place.
bool liesInTheCallersSquare(const ZEL5_Mesh& mesh) {
  // Points are numbered from 1, so the range skips slot 0 and ends after np. Removed points are
  // passed over, and the others may stray 0.001 beyond the half side of 2.
  return !mesh.points || std::all_of(mesh.points + 1, mesh.points + mesh.np + 1, [](const ZEL5_MeshPoint& point) {
    return point.tag >= KT_REMOVED || (std::abs(point.c[0] - 10) < 2.001 && std::abs(point.c[1] - 18) < 2.001);
  });
}

void giveSizes(Model& m) {
  m.setScalars(m.met, [](Vec2) { return 1.0; });
}

// Takes the tables of the records, and leaves their counts.
void freeStructures(Model& m) {
  // The metric must be there before the release, so that it too ends up with a count but without a
  // table.
  giveSizes(m);
  ASSERT_TRUE(ZEL2D_Free_structures(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &m.mesh, ZEL5_ARG_ppMet, &m.met, ZEL5_ARG_ppLs,
                                    &m.ls, ZEL5_ARG_finish));
}

TEST(Exits, RefusedInputIsFatalAndStaysWhereItWas) {
  struct Case {
    std::vector<Entry> entries;
    void (*setup)(Model&);
    const char* message;
  };
  // A row lists the entries that must refuse the input, the one change that spoils it, and a part
  // of the expected message. The changes capture nothing, as they are held as plain function
  // pointers. Several of them give sizes first, because the conflict they provoke needs a metric
  // to be present.
  const Case cases[] = {
      {{adapt, cut}, [](Model& m) { ZEL2D_Free_triangles(m.mesh); }, "## ERROR: NO TRIANGLES IN THE MESH"},
      {{generate}, [](Model& m) { m.fill(placed(grid(1))); }, "YOUR MESH CONTAINS ALREADY TRIANGLES.\n THE MESH"},
      {{adapt}, [](Model& m) { m.mesh->params.iso = 1; }, "(ZEL2D_IPARAM_iso or ZEL2D_IPARAM_isosurf ):\n"},
      {{generate}, [](Model& m) { m.mesh->params.isosurf = 1; }, "YOU MUST CALL THE ZEL2D_ZEL2DLS FUNCTION"},
      {{adapt, generate, cut}, [](Model& m) { m.mesh->params.lag = 0; }, "LAGRANGIAN MODE UNAVAILABLE"},
      {{adapt, generate}, [](Model& m) { giveSizes(m), m.met->np = 3; }, "WRONG SOLUTION NUMBER : 3 != "},
      {{cut}, [](Model& m) { giveSizes(m), m.met->np = 3; }, "WRONG METRIC NUMBER. IGNORED\n"},
      {{cut}, [](Model& m) { m.ls->np = 3; }, "WRONG SOLUTION NUMBER. IGNORED\n"},
      {{adapt, generate, cut}, [](Model& m) { m.setVectors(m.met, [](Vec2 p) { return p; }); }, "WRONG DATA TYPE."},
      {{cut}, [](Model& m) { m.setVectors(m.ls, [](Vec2 p) { return p; }); }, "WRONG DATA TYPE."},
      {{cut}, [](Model& m) { ZEL2D_Reset_solution(m.mesh, m.ls); }, "A VALID SOLUTION FILE IS NEEDED \n"},
      {{cutNothing}, [](Model&) {}, "A VALID SOLUTION FILE IS NEEDED \n"},
      {{adapt, generate, cut}, [](Model& m) { giveSizes(m), m.mesh->params.optim = 1; }, "OPTIM OPTION CAN NOT"},
      {{adapt, generate, cut}, [](Model& m) { giveSizes(m), m.mesh->params.hsiz = 1; }, "HSIZ OPTION CAN NOT"},
      {{adapt, generate, cut}, [](Model& m) { m.mesh->params.hsiz = m.mesh->params.optim = 1; }, "USED TOGETHER."},
      {{adapt, generate, cut},
       [](Model& m) { m.mesh->params.hsiz = 1, ZEL2D_Set_dparameter(m.mesh, m.met, ZEL2D_DPARAM_hmin, 2); },
       "Mismatched options: hmin"},
      {{adapt}, [](Model& m) { giveSizes(m), m.met->values[2] = -1, m.mesh->params.aniso = 1; }, "## Error"},
      {{generate, cut}, [](Model& m) { m.limitBudget(0); }, "unable to allocate adjacency table."},
      {{adapt, generate}, freeStructures, "POINTS BUT HOLDS NO TABLE OF THEM"},
      {{cut},
       [](Model& m) { freeStructures(m), ZEL2D_Set_solSize(m.mesh, m.ls, ZEL5_Vertex, m.mesh->np, ZEL5_Scalar); },
       "POINTS BUT HOLDS NO TABLE OF THEM: SIZE IT AGAIN AFTER ZEL2D_Free_structures.\n"},
      {{adapt, cut}, [](Model& m) { releaseTable(*m.mesh, m.mesh->trias); }, " 32 TRIANGLES BUT HOLDS NO TABLE"},
      {{generate}, [](Model& m) { releaseTable(*m.mesh, m.mesh->edges); }, "THE MESH COUNTS 8 EDGES BUT"},
      {{adapt, generate, cut},
       [](Model& m) { giveSizes(m), releaseTable(*m.mesh, m.met->values); },
       "THE METRIC COUNTS"},
      {{move, moveNothing}, [](Model&) {}, "SET TO ON TO USE THE RIGIDBODY MOVEMENT LIBRARY.\n"},
  };
  for (const Case& c : cases) {
    for (const Entry entry : c.entries) {
      SCOPED_TRACE(c.message);
      // Built anew for each entry, since both the change and the run alter the model.
      Model model;
      fillFor(entry, model);
      // Comes after the filling, as some changes replace the mesh or release its tables.
      c.setup(model);
      const Outcome outcome = outcomeOf([&] { return entry(model); });
      EXPECT_EQ(outcome.result, ZEL5_STATUS_FATAL_FAILURE);
      // Some refusals are printed to the output and others to the error stream, so both are
      // searched.
      EXPECT_THAT(outcome.out + outcome.err, HasSubstr(c.message));
      // A mesh still in the unit box would have x below 7.999 and fail here, so a refusal must
      // leave or restore the caller's coordinates.
      EXPECT_TRUE(liesInTheCallersSquare(*model.mesh));
    }
  }
}

TEST(Exits, TheLevelSetEntryRefusesQuadrilaterals) {
  // The quadrilateral 1 2 3 4 and the triangle 1 4 5 share the side 1-4, which makes the mesh a
  // mixed one.
  Model model({.points = circle(5), .trias = {{{1, 4, 5}}}, .quads = {{{1, 2, 3, 4}}}});
  model.setScalars(model.ls, [](Vec2 p) { return p.x; });
  EXPECT_THAT(outcomeOf([&] { return cut(model); }).out, HasSubstr("UNABLE TO HANDLE HYBRID MESHES IN ISOVALUE"));
}

TEST(Exits, AnInvertedTriangleFailsAtAnyVerbosity) {
  for (const int verbosity : {-1, 1}) {
    Model model(placed(grid(2)));
    // Moves the centre from (10, 18) to (12, 18), onto the middle of the right side. The two
    // triangles along the edge between these points lose all their area.
    model.mesh->points[5].c[0] = 12;
    ZEL5_Params& params = model.mesh->params;
    params.verbosity = verbosity;
    // With inserting, swapping and moving turned off, the run has no means to repair the
    // triangles.
    params.noinsert = params.noswap = params.nomove = 1;
    EXPECT_EQ(outcomeOf([&] { return adapt(model); }).result, ZEL5_STATUS_SAVABLE_FAILURE);
    EXPECT_TRUE(liesInTheCallersSquare(*model.mesh));
    // A talking run stops at its first report, before there is anything to pack.
    EXPECT_EQ(model.mesh->na, verbosity > 0 ? 0 : 8);
  }
}

TEST(Exits, AFoldedMeshIsNotRemeshed) {
  for (const Entry entry : {adapt, cut}) {
    // Points 3 and 4 both lie above the side 1-2, so the two triangles cover common ground
    // although each is well formed by itself.
    Model model({.points = {{0, 0}, {1, 0}, {0, 1}, {1, 2}}, .trias = {{{1, 2, 3}}, {{1, 2, 4}}}});
    model.setScalars(model.ls, [](Vec2 p) { return p.x - 0.5; });
    const Outcome outcome = outcomeOf([&] { return entry(model); });
    EXPECT_EQ(outcome.result, ZEL5_STATUS_SAVABLE_FAILURE);
    EXPECT_THAT(outcome.err, HasSubstr("triangles 1 and 2 overlap at their edge 1 2.\n"));
    // The count shows that neither triangle was split or removed before the run gave up.
    EXPECT_EQ(model.mesh->nt, 2);
  }
}

TEST(Exits, TrianglesFinerThanTheCallersCoordinatesAreNoSuccess) {
  Shape shape = grid(1);
  for (Vec2& point : shape.points) point += Vec2{1e15, 0};  // where doubles lie 1/8 apart
  Model model(shape);
  // Sides of 0.05 can be told apart in the unit box, but not on the way back, where coordinates
  // move in steps of 0.125.
  model.mesh->params.hsiz = 0.05;
  model.mesh->params.verbosity = 1;
  const Outcome outcome = outcomeOf([&] { return adapt(model); });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_FATAL_FAILURE);
  EXPECT_THAT(outcome.err, HasSubstr("too thin for the precision"));
  // The adaptation announces the packing before it leaves the unit box.
  EXPECT_THAT(outcome.out, HasSubstr("\n  -- MESH PACKED UP\n"));
}

TEST(Exits, WhatAnExhaustedBudgetLeavesIsAValidMesh) {
  for (const Entry entry : {adapt, generate, cut}) {
    int savable = 0;
    // The budget grows by a quarter each time, 1000, 1250, 1562 and so on, so that memory runs out
    // at many different places in the run.
    for (size_t bytesLeft = 1000; bytesLeft < 300000; bytesLeft += bytesLeft / 4) {
      Model model;
      fillFor(entry, model);
      // A size of 0.15 on a square of side 4 calls for far more points than the start has, which
      // forces the tables to grow.
      model.mesh->params.hsiz = 0.15;
      model.dropSpareCapacity();
      model.limitBudget(bytesLeft);
      const int status = outcomeOf([&] { return entry(model); }).result;
      // After a fatal failure the mesh is not promised to be usable, so only the other outcomes
      // are checked.
      if (status == ZEL5_STATUS_FATAL_FAILURE) continue;
      savable += status == ZEL5_STATUS_SAVABLE_FAILURE;
      EXPECT_EQ(defectOf(*model.mesh), "") << bytesLeft;
      // One piece without holes has the characteristic 1, and a mesh that got no triangles must
      // give 0.
      EXPECT_EQ(eulerCharacteristicOf(*model.mesh), model.mesh->nt > 0) << bytesLeft;
    }
    // Guards against a loop in which the budget never ran out halfway and the checks above saw
    // nothing but complete runs.
    EXPECT_GT(savable, 0);
  }
}

// Two squares that touch at a corner: the ball of that vertex, walked from one side, misses the other's triangles.
Shape bowtie(Entry entry) {
  Shape shape{.points = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}, {1, 0.5}, {1, 1}, {0.5, 1}},
              .edges = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {3, 5}, {5, 6}, {6, 7}, {7, 3}}};
  // The squares meet in point 3 only. Generation must make its own triangles, so it gets just the
  // edges.
  if (entry != generate) shape.trias = {{{1, 2, 3}}, {{1, 3, 4}}, {{3, 5, 6}}, {{3, 6, 7}}};
  return placed(shape);
}

TEST(Exits, AFailedConsistencyCheckIsFatalWithTheMeshInTheCallersUnits) {
  for (const Entry entry : {adapt, generate, cut, moveAnyway}) {
    Model model(bowtie(entry));
    model.setScalars(model.ls, [](Vec2 p) { return p.x - 10.1; });
    model.setVectors(model.disp, [](Vec2) { return Vec2{0.1, 0}; });
    // Turns on the consistency checks that this test expects to fail.
    model.mesh->params.debug = 1;
    ASSERT_TRUE(ZEL2D_Set_dparameter(model.mesh, model.met, ZEL2D_DPARAM_hausd, 0.1));
    EXPECT_EQ(outcomeOf([&] { return entry(model); }).result, ZEL5_STATUS_FATAL_FAILURE);
    EXPECT_TRUE(liesInTheCallersSquare(*model.mesh));
    // The run works in the unit box and so has to scale hausd along with the points; the caller
    // must find the 0.1 he set.
    EXPECT_DOUBLE_EQ(model.mesh->params.hausd, 0.1);
  }

  Model model(placed(grid(2)));
  ASSERT_TRUE(ZEL2D_hashTria(model.mesh));
  model.setScalars(model.ls, [](Vec2 p) { return p.x; });
  // Spoils one entry of the neighbour table, which ZEL2D_hashTria must have built before. The
  // points and triangles stay sound, so the complaint can only concern the adjacency.
  model.mesh->adja[1] = 3;
  model.mesh->params.debug = 1;
  const Outcome outcome = outcomeOf([&] { return cut(model); });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_FATAL_FAILURE);
  EXPECT_THAT(outcome.err, HasSubstr("at least 1 wrong adjacency"));
  EXPECT_TRUE(liesInTheCallersSquare(*model.mesh));
}

// Runs an entry on its usual input and returns what it printed, after checking that it succeeded
// and wrote nothing to the error stream.
std::string linesOf(Entry entry, int verbosity) {
  Model model;
  fillFor(entry, model);
  // Set for the level set entry alone, because the others refuse a mesh with this option.
  model.mesh->params.iso = entry == cut;
  model.mesh->params.verbosity = verbosity;
  const Outcome outcome = outcomeOf([&] { return entry(model); });
  EXPECT_EQ(outcome.result, ZEL5_STATUS_OK);
  EXPECT_EQ(outcome.err, "");
  return outcome.out;
}

TEST(Frame, SaysAsMuchAsTheVerbosityAsks) {
  // A dot in a POSIX regular expression matches line breaks too, so one pattern fixes the order of
  // the phases over the whole output.
  const std::pair<Entry, const char*> cases[] = {
      {adapt, "ZEL2DLIB: INPUT DATA.*1 : DATA ANALYSIS.*2 : ISOTROPIC MESHING.*2 COMPLETED.*PACKED UP.*ZEL2DLIB: ELAP"},
      {generate, "ZEL2DMESH: INPUT.*1 : MESH GENERATION.*2 : ANALYSIS.*3 : MESH IMPROVEMENT .ISOTROPIC.*PACKED UP"},
      {cut, "ZEL2DLS: INPUT DATA.*1 : ISOSURFACE DISCRETIZATION.*2 : ANALYSIS.*3 : MESH IMPROVEMENT\n.*PACKED UP"},
  };
  for (const auto& [entry, phases] : cases) {
    EXPECT_EQ(linesOf(entry, -1), "");
    EXPECT_THAT(linesOf(entry, 0), AllOf(HasSubstr("&\n   MODULE ZEL2D: "), Not(HasSubstr("PHASE")),
                                         EndsWith("END OF MODULE ZEL2D\n  " + std::string(60, '&') + "\n\n")));
    EXPECT_THAT(linesOf(entry, 1), ContainsRegex(phases));
    EXPECT_THAT(linesOf(entry, 6), HasSubstr("MAXIMUM NUMBER OF POINTS    (NPMAX) :    50000\n"));
  }
}

TEST(Frame, LeavesDefaultHandlersAndFreshCursors) {
  Model model(grid(2));
  double x = 0, y = 0;
  // Reading one vertex leaves the cursor in the middle of the points, so the run has something to
  // reset.
  ASSERT_TRUE(ZEL2D_Get_vertex(model.mesh, &x, &y, nullptr, nullptr, nullptr));
  // Ignoring the signal beforehand makes a restored handler differ from the default one that the
  // test expects.
  std::signal(SIGTERM, SIG_IGN);
  ASSERT_EQ(adapt(model), ZEL5_STATUS_OK);
  // std::signal returns the handler it replaces, so this call reads the state after the run and
  // also leaves the default for later tests.
  EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
  EXPECT_TRUE(ZEL2D_Chk_meshData(model.mesh, model.met));
}

TEST(FrameDeathTest, ASignalDuringARunEndsTheProcess) {
  const auto interruptedRun = [] {
    // A death test matches only what the child process writes to its error stream, so the normal
    // output is sent there too.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Model model;
    // The run must still be alive when the signal is raised, as it is the run that turns the
    // signal into a message and exit code 1.
    const zel::Run run("TEST", *model.mesh, model.met);
    std::raise(SIGINT);
  };
  EXPECT_EXIT(interruptedRun(), ::testing::ExitedWithCode(1), "\n Unexpected error:  Program killed\n");
}

}  // namespace
}  // namespace zel::test
