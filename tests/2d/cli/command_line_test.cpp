/*
 * Runs the 2D command line parser on short argument strings and checks what it leaves in the mesh,
 * metric and solution records. A test builds a FrontEnd, whose records start without file names,
 * calls parse, and compares the return value, the captured output and the records. A result of 1
 * lets the program go on, 0 stops it, and -1 reports that standard input could not be read.
 */
#include <cmath>
#include <cstdio>

#include "front_end.h"
#include "support/files.h"

namespace zel::test {
namespace {

using ::testing::StartsWith;

// The fields that options can set, as far as they differ from a new mesh's.
std::string changesOf(const Model& model) {
  // The two gradations are stored as logarithms, so exp brings back the number that was typed:
  // -hgrad 1.5 reads as 1.5 again.
  const auto fields = [](const Model& m) {
    const ZEL5_Params& p = m.mesh->params;
    return std::vector<std::pair<const char*, double>>{{"v", p.verbosity},
                                                       {"MB", p.memLimitMB},
                                                       {"debug", p.debug},
                                                       {"cos", p.angleCos},
                                                       {"hmin", p.hmin},
                                                       {"hmax", p.hmax},
                                                       {"hsiz", p.hsiz},
                                                       {"hausd", p.hausd},
                                                       {"hgrad", std::exp(p.hgrad)},
                                                       {"hgradreq", std::exp(p.hgradreq)},
                                                       {"iso", p.iso},
                                                       {"isosurf", p.isosurf},
                                                       {"level", p.lsValue},
                                                       {"isoref", p.isoref},
                                                       {"rmc", p.rmc},
                                                       {"nsd", p.nsd},
                                                       {"medit3d", p.medit3d},
                                                       {"fem", p.fem},
                                                       {"nreg", p.nreg},
                                                       {"xreg", p.xreg},
                                                       {"optim", p.optim},
                                                       {"opnbdy", p.opnbdy},
                                                       {"noinsert", p.noinsert},
                                                       {"noswap", p.noswap},
                                                       {"nomove", p.nomove},
                                                       {"nosurf", p.nosurf},
                                                       {"nosizreq", p.nosizreq},
                                                       {"save", m.mesh->saveDefaults},
                                                       {"width", m.met->size}};
  };
  const auto now = fields(model), defaults = fields(Model());
  std::ostringstream text;
  for (size_t i = 0; i < now.size(); ++i) {
    // A fresh stream is not past position 0, so the space goes only between entries. Values keep
    // six significant digits, hence 2.14748e+09 for 2147483647.
    if (now[i] != defaults[i]) text << (text.tellp() > 0 ? " " : "") << now[i].first << '=' << now[i].second;
  }
  return text.str();
}

TEST(CommandLine, OptionsSetTheirParametersAndTakeOnlyTheirValues) {
  // -ar stores the cosine of its degrees, 60 giving 0.5; without a number, as at the end of the
  // fourth row, it leaves the -1 set by -nr. -rmc before a file name falls back to 1e-05, and the
  // oversized -nsd is capped at the largest int. -v uses up the -nosurf behind it, which yields
  // verbosity 0 and no nosurf.
  const std::pair<const char*, const char*> cases[] = {
      {"-v 3 -m 100 -dbg -default -Aniso a", "v=3 MB=100 debug=1 save=1 width=3"},
      {"-hmin 0.1 -hmax 2 -hsiz 1 -hausd 1e-3 a", "hmin=0.1 hmax=2 hsiz=1 hausd=0.001"},
      {"-hgrad 1.5 -hgradreq 3 -ar 60 a", "cos=0.5 hgrad=1.5 hgradreq=3"},
      {"-ar 60 -nr a -ar", "cos=-1"},
      {"-ls -0.5 -isoref -7 -rmc 0.01 a", "iso=1 level=-0.5 isoref=-7 rmc=0.01"},
      {"-lssurf -rmc a", "isosurf=1 rmc=1e-05"},
      {"-nsd 99999999999999999999 -3dMedit 2 a", "nsd=2.14748e+09 medit3d=2"},
      {"-nofem -nreg -optim -noinsert -nomove a", "fem=0 nreg=1 optim=1 noinsert=1 nomove=1"},
      {"-xreg -opnbdy -noswap -nosurf -nosizreq a", "xreg=1 opnbdy=1 noswap=1 nosurf=1 nosizreq=1"},
      {"-v -nosurf a", "v=0"},
      {"-verbose a -nope -3 -abc -lsx -mx -ox -rx -sx -xx", ""},
  };
  for (const auto& [arguments, changes] : cases) {
    SCOPED_TRACE(arguments);
    const FrontEnd front;
    EXPECT_EQ(front.parse(arguments).result, 1);
    EXPECT_EQ(changesOf(front), changes);
    EXPECT_STREQ(front.mesh->namein, "a");
  }
}

TEST(CommandLine, StopsAtTheFirstFault) {
  const struct {
    const char *arguments, *error;
    // False where a setter refuses the value or the metric record is missing; these faults are
    // reported without the usage text.
    bool usage = true;
  } cases[] = {
      {"-h", ""},
      {"-?", ""},
      {"-input", ""},
      {"-hmin", ""},
      {"-isoref", ""},
      {"a b extra -nosurf", ""},
      {"-k -nosurf", "Unrecognized option -k\n"},
      {"-", "Unrecognized option -\n"},
      {"-3dMedit x", "Missing argument option 3\n"},
      {"-m -1", "Missing argument option m\n"},
      {"-nsd", "Missing argument option n\n"},
      {"-verbose", "Missing argument option v\n"},
      {"-lag", "Missing argument option -lag\n"},
      {"-in -nosurf", "Missing filname for in\n"},
      {"-o", "Missing filname for o\n"},
      {"-sol \xc3\xa9", "Missing filname for sol\n"},
      {"-lag 1 -nosurf", "\n  ## Error: ZEL2D_Set_iparameter \"lagrangian", false},
      {"-hausd abc -nosurf", "\n  ## Error: ZEL2D_Set_dparameter: hausdorff", false},
      {"-met m.sol", "No metric structure allocated for met option\n", false},
      {"-A", "No metric structure allocated for A option\n", false},
  };
  const std::string usage = capture([] { ZEL2D_printUsage("zel"); }).out;
  EXPECT_THAT(usage, StartsWith("\nUsage: zel [-v [n]]"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const FrontEnd front;
    // -met and -A need a metric to write to, so the null records make them fail.
    const Outcome outcome = front.parse(c.arguments, nullptr, nullptr);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, StartsWith(c.error));
    EXPECT_EQ(outcome.out.ends_with(usage), c.usage);
    // Rows with a trailing -nosurf show that nothing behind the fault is applied.
    EXPECT_EQ(changesOf(front), "");
  }
}

TEST(CommandLine, ListsTheValuesWithoutApplyingAnything) {
  const FrontEnd front;
  // A negative value is listed as it stands, whereas hgrad is listed as the ratio 1.3 and not as
  // its logarithm.
  front.mesh->params.hgradreq = -1;
  const Outcome outcome = front.parse("-v 3 -hausd 5 a -val");
  EXPECT_EQ(outcome.result, 0);
  for (const char* line : {"(-v)      : -1\n", "(-ar)     : 45.000000\n", "(-hausd)  : 0.010000\n",
                           "(-hgrad)  : 1.300000\n", "(-hgradreq)  : -1.000000\n\n\n"}) {
    EXPECT_THAT(outcome.out, HasSubstr(line));
  }
}

// Those of the mesh (in, out), of the metric (in, out) and of the solution (in).
std::string namesOf(const FrontEnd& front) {
  std::string text;
  for (const char* name :
       {front.mesh->namein, front.mesh->nameout, front.met->namein, front.met->nameout, front.ls->namein}) {
    text.append(text.empty() ? "" : " ").append(name ? name : "-");
  }
  return text;
}

TEST(CommandLine, DerivesTheNamesThatAreNotGiven) {
  // The metric's output is named after the output mesh, with .sol. A name given by -sol goes to
  // the solution if a level set is asked for or -met has named the metric, and otherwise to the
  // metric. With -ls and no -sol, the solution takes the mesh name without its extension and the
  // metric's input stays unnamed.
  const struct {
    const char *arguments, *names;
    // When false, parse gets a null solution: front.ls must stay unnamed, and a -sol name falls to
    // the metric even with -ls.
    bool withSolution = true;
  } cases[] = {
      {"a.mesh", "a.mesh a.o.mesh a a.o.sol -"},
      {"a.mesh b.meshb -sol s.sol", "a.mesh b.meshb s.sol b.sol -"},
      {"-out b -in a.mesh -met m.sol -sol s.sol", "a.mesh b.mesh m.sol b.sol s.sol"},
      {"-ls a.mesh", "a.mesh a.o.mesh - a.o.sol a"},
      {"-lssurf -sol s.sol a.mesh", "a.mesh a.o.mesh - a.o.sol s.sol"},
      {"-ls a.mesh", "a.mesh a.o.mesh - a.o.sol -", false},
      {"-ls a.mesh -sol s.sol", "a.mesh a.o.mesh s.sol a.o.sol -", false},
  };
  for (const auto& c : cases) {
    const FrontEnd front;
    EXPECT_EQ(front.parse(c.arguments, front.met, c.withSolution ? front.ls : nullptr).result, 1) << c.arguments;
    EXPECT_EQ(namesOf(front), c.names) << c.arguments;
  }
  EXPECT_EQ(FrontEnd().parse("a.mesh", nullptr, nullptr).result, 1);
}

TEST(CommandLine, AsksForWhatIsMissing) {
  // With a mesh name given, the input 7 b is not used and the verbosity becomes 5 unless -v set
  // it. Without one, a number and a name are read; a word in place of the number gives verbosity
  // 1.
  const struct {
    const char *arguments, *input;
    int result, verbosity;
    const char* mesh;
  } cases[] = {
      {"a", "7 b", 1, 5, "a"},      {"-v 2 -in a", "7 b", 1, 2, "a"}, {"", "7\nb\n", 1, 7, "b"},
      {"", "loud\nb\n", 1, 1, "b"}, {"", "7\n", -1, 7, nullptr},      {"", "", -1, -99, nullptr},
  };
  const ScratchDirectory directory;
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    writeFile("input", c.input);
    // The parser reads its answers from the C stream, so that stream is reopened on the new text
    // for each row.
    ASSERT_TRUE(std::freopen("input", "r", stdin));
    const FrontEnd front;
    // Marks the verbosity as not chosen yet. From the default of -1, a parse that names a mesh
    // leaves it alone; from -99 it sets 5.
    front.mesh->params.verbosity = -99;
    const Outcome outcome = front.parse(c.arguments);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.out.starts_with("\n  -- PRINT (0 10(advised) -10) ?\n"), *c.arguments == '\0');
    EXPECT_EQ(outcome.err, c.result == 1 ? "" : "Reading error: fscanf counts -1 args\n");
    EXPECT_EQ(front.mesh->params.verbosity, c.verbosity);
    EXPECT_STREQ(front.mesh->namein, c.mesh);
  }
}

}  // namespace
}  // namespace zel::test
