/*
 * Turns the program's arguments into names and parameters on the mesh and solution records, and
 * asks on standard input for what is still lacking. Options and plain names are applied from left
 * to right, then come the questions, and last the file names that are still missing. The result is
 * 1 to go on, 0 to stop, and kNoAnswer when the input ends at a question.
 */
#include "zel2d/command_line.h"

#include <algorithm>
#include <string_view>

#include "2d/cli/options.h"
#include "common/core/budget.h"
#include "common/core/messages.h"
#include "common/core/records.h"
#include "common/io/scanner.h"
#include "zel2d/lifecycle.h"

using namespace zel;

namespace {

constexpr int kNoAnswer = -1;
constexpr size_t kLongestAnswer = 127;

// The arguments that are no options name the input mesh, and then the output mesh.
bool applyName(const CommandLine& line, const char* name, int rank) {
  if (rank == 0) return nameInputMesh(line, name);
  if (rank == 1) return ZEL2D_Set_outputMeshName(line.mesh, name);
  printOut("  Argument %s ignored\n", name);
  return stopWithUsage(line);
}

bool applyArguments(CommandLine& line) {
  // Only plain names advance the count, so options may stand between the two mesh names.
  for (int names = 0; line.peek();) {
    const char* argument = line.take();
    if (!(*argument == '-' ? applyOption(line, argument) : applyName(line, argument, names++))) return false;
  }
  return true;
}

// The answer is the scanner's last word. False, after the report, when the input has ended.
bool ask(Scanner& input, const char* question) {
  printOut("%s\n", question);
  flushOut();
  if (!input.word(kLongestAnswer).empty()) return true;
  reportFailedScan(Scan::endOfInput);
  return false;
}

bool askForVerbosity(Scanner& input, ZEL5_Params& params) {
  if (!ask(input, "\n  -- PRINT (0 10(advised) -10) ?")) return false;
  if (!parseNumber(input.lastWord(), params.verbosity)) params.verbosity = kDefaultVerbosity;
  return true;
}

// An adaptation reads only a metric, so there "-sol" names that.
bool handNameToMetric(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  // A name already given to the metric wins, and having nothing to hand over is no failure.
  if (!met || met->namein || !sol || !sol->namein) return true;
  if (!ZEL2D_Set_inputSolName(mesh, met, sol->namein)) return false;
  releaseTable(*mesh, sol->namein);
  return true;
}

bool deriveMissingNames(ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  if (!mesh->nameout && !ZEL2D_Set_outputMeshName(mesh, "")) return false;

  // Adaptation is what remains when neither iso nor isosurf is on and lag is negative.
  const bool adapts = !mesh->params.iso && !mesh->params.isosurf && mesh->params.lag < 0;
  if (adapts && !handNameToMetric(mesh, met, sol)) return false;
  ZEL5_Sol* input = adapts ? met : sol;
  if (input && !input->namein && !ZEL2D_Set_inputSolName(mesh, input, "")) return false;

  return !met || met->nameout || ZEL2D_Set_outputSolName(mesh, met, "");
}

}  // namespace

int ZEL2D_parseCommandLine(int argc, char* const argv[], ZEL5_Mesh* mesh, ZEL5_Sol* met, ZEL5_Sol* sol) {
  CommandLine line{"", std::span(argv, argc), mesh, met, sol};
  if (line.peek()) line.program = line.take();
  // Looked for among all the arguments before one is applied, so the other arguments cannot alter
  // the defaults that are printed.
  if (std::ranges::find(line.rest, std::string_view("-val")) != line.rest.end()) {
    ZEL2D_printDefaultValues(mesh);
    return 0;
  }
  if (!applyArguments(line)) return 0;

  Scanner input(stdin);
  // Asked only after all the arguments, since -v or a named input mesh may have settled the
  // verbosity.
  if (mesh->params.verbosity == kVerbosityNotGiven && !askForVerbosity(input, mesh->params)) return kNoAnswer;
  if (!mesh->namein) {
    if (!ask(input, "  -- INPUT MESH NAME ?")) return kNoAnswer;
    if (!ZEL2D_Set_inputMeshName(mesh, input.lastWord().data())) return 0;
  }
  return deriveMissingNames(mesh, met, sol);
}
