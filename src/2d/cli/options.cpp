/*
 * Applies one dash argument at a time. applyOption finds its row in one of two tables, and the
 * row's action takes what further arguments it needs from the CommandLine and passes the result to
 * the library's setters. The CommandLine is the shared state, and since take() needs an argument
 * to be left, the actions look with peek() first. An action that returns false ends the parse,
 * often by way of stopWithUsage.
 */
#include "2d/cli/options.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "common/core/messages.h"
#include "zel2d/command_line.h"
#include "zel2d/lifecycle.h"
#include "zel2d/parameters.h"
#include "zel2d/solution.h"

namespace zel {
namespace {

constexpr int kVerbosityOfNamedInput = 5;

bool startsWithDigit(const char* text) { return text && *text >= '0' && *text <= '9'; }

// 0.5 and -2 count as numbers, -nr does not, and neither does a null pointer, which stands for no
// argument.
bool startsWithNumber(const char* text) { return text && startsWithDigit(*text == '-' ? text + 1 : text); }

bool setInteger(const CommandLine& line, int code, int value) {
  return ZEL2D_Set_iparameter(line.mesh, line.met, code, value);
}

bool takeInteger(CommandLine& line, int code) {
  // strtol stops at the limits of long, and the clamp then keeps the cast from wrapping. Where
  // long has 64 bits, 3000000000 becomes 2147483647.
  const long value = std::strtol(line.take(), nullptr, 10);
  return setInteger(line, code, static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)));
}

bool takeReal(CommandLine& line, int code) {
  return ZEL2D_Set_dparameter(line.mesh, line.met, code, std::strtod(line.take(), nullptr));
}

// Null, after the report and the usage text, when the next argument cannot be a file's name.
const char* takeFileName(CommandLine& line, const char* option) {
  const char* name = line.peek();
  // The cast matters where char is signed: a byte of 128 or more would be negative there and pass
  // the test.
  if (name && *name != '-' && static_cast<unsigned char>(*name) < 128) return line.take();
  printErr("Missing filname for %s\n", option + 1);
  stopWithUsage(line);
  return nullptr;
}

bool stopForValue(const CommandLine& line, std::string_view option) {
  printErr("Missing argument option %.*s\n", static_cast<int>(option.size()), option.data());
  return stopWithUsage(line);
}

bool hasRecord(const ZEL5_Sol* record, const char* option) {
  if (!record) printErr("No metric structure allocated for %s option\n", option + 1);
  return record != nullptr;
}

bool takeSolutionName(CommandLine& line, const char* option, ZEL5_Sol* record) {
  // The name is taken before the record is checked, so a missing name is reported first.
  const char* name = takeFileName(line, option);
  return name && hasRecord(record, option) && ZEL2D_Set_inputSolName(line.mesh, record, name);
}

// What the options do. Each gets the option as it was written, and the parameter code of its row.
using Action = bool (*)(CommandLine& line, const char* option, int code);

bool switchOn(CommandLine& line, const char*, int code) { return setInteger(line, code, 1); }

bool switchOff(CommandLine& line, const char*, int code) { return setInteger(line, code, 0); }

bool real(CommandLine& line, const char*, int code) { return line.peek() ? takeReal(line, code) : stopWithUsage(line); }

// As the last argument, the option is accepted and changes nothing.
bool realUnlessLast(CommandLine& line, const char*, int code) { return !line.peek() || takeReal(line, code); }

bool integer(CommandLine& line, const char*, int code) {
  return line.peek() ? takeInteger(line, code) : stopWithUsage(line);
}

// The value must begin with a digit, so a following option is not swallowed. The message names
// only the option's first letter: -nsd without a value reports n.
bool natural(CommandLine& line, const char* option, int code) {
  return startsWithDigit(line.peek()) ? takeInteger(line, code) : stopForValue(line, {option + 1, 1});
}

bool motionMode(CommandLine& line, const char* option, int code) {
  return startsWithDigit(line.peek()) ? takeInteger(line, code) : stopForValue(line, option);
}

bool verbosity(CommandLine& line, const char*, int code) {
  const char* value = line.peek();
  if (!value) return stopForValue(line, "v");
  // An argument that starts with neither a digit nor a minus is left for the parse, so "-v
  // part.mesh" still names the mesh, while "-v -1" sets -1.
  return (*value != '-' && !startsWithDigit(value)) || takeInteger(line, code);
}

bool levelSetMode(CommandLine& line, const char*, int code) {
  // The number after the mode is optional: "-ls 0.5" sets the mode and the value, while "-ls -nr"
  // sets the mode and leaves -nr to be applied next.
  return setInteger(line, code, 1) && (!startsWithNumber(line.peek()) || takeReal(line, ZEL2D_DPARAM_ls));
}

// The setter takes 0 for its default share.
bool smallComponents(CommandLine& line, const char*, int code) {
  return startsWithDigit(line.peek()) ? takeReal(line, code) : ZEL2D_Set_dparameter(line.mesh, line.met, code, 0);
}

bool anisotropy(CommandLine& line, const char* option, int) {
  // Fixes the metric's type as tensor, with a point count of 0.
  return hasRecord(line.met, option) && ZEL2D_Set_solSize(line.mesh, line.met, ZEL5_Vertex, 0, ZEL5_Tensor);
}

bool saveDefaults(CommandLine& line, const char*, int) {
  line.mesh->saveDefaults = 1;
  return true;
}

bool inputName(CommandLine& line, const char* option, int) {
  const char* name = takeFileName(line, option);
  return name && nameInputMesh(line, name);
}

bool outputName(CommandLine& line, const char* option, int) {
  const char* name = takeFileName(line, option);
  return name && ZEL2D_Set_outputMeshName(line.mesh, name);
}

bool metricName(CommandLine& line, const char* option, int) { return takeSolutionName(line, option, line.met); }

bool solutionName(CommandLine& line, const char* option, int) {
  // Without a separate solution record, the name goes to the metric.
  return takeSolutionName(line, option, line.sol ? line.sol : line.met);
}

bool help(CommandLine& line, const char*, int) { return stopWithUsage(line); }

bool ignore(CommandLine&, const char*, int) { return true; }

// A row without a code keeps -1, which its action ignores.
struct Option {
  std::string_view name;
  Action action;
  int code = -1;
};

// Matched on the whole name, so the order of the rows has no effect and -hgrad does not catch
// -hgradreq.
constexpr auto kOptions = std::to_array<Option>({
    {"-3dMedit", natural, ZEL2D_IPARAM_3dMedit},
    {"-ar", realUnlessLast, ZEL2D_DPARAM_angleDetection},
    {"-default", saveDefaults},
    {"-hausd", real, ZEL2D_DPARAM_hausd},
    {"-hgrad", real, ZEL2D_DPARAM_hgrad},
    {"-hgradreq", real, ZEL2D_DPARAM_hgradreq},
    {"-hmax", real, ZEL2D_DPARAM_hmax},
    {"-hmin", real, ZEL2D_DPARAM_hmin},
    {"-hsiz", real, ZEL2D_DPARAM_hsiz},
    {"-in", inputName},
    {"-isoref", integer, ZEL2D_IPARAM_isoref},
    {"-lag", motionMode, ZEL2D_IPARAM_lag},
    {"-ls", levelSetMode, ZEL2D_IPARAM_iso},
    {"-lssurf", levelSetMode, ZEL2D_IPARAM_isosurf},
    {"-m", natural, ZEL2D_IPARAM_memory},
    {"-met", metricName},
    {"-nofem", switchOn, ZEL2D_IPARAM_nofem},
    {"-noinsert", switchOn, ZEL2D_IPARAM_noinsert},
    {"-nomove", switchOn, ZEL2D_IPARAM_nomove},
    {"-nosizreq", switchOn, ZEL2D_IPARAM_nosizreq},
    {"-nosurf", switchOn, ZEL2D_IPARAM_nosurf},
    {"-noswap", switchOn, ZEL2D_IPARAM_noswap},
    {"-nr", switchOff, ZEL2D_IPARAM_angleDetection},
    {"-nreg", switchOn, ZEL2D_IPARAM_nreg},
    {"-nsd", natural, ZEL2D_IPARAM_nsd},
    {"-o", outputName},
    {"-opnbdy", switchOn, ZEL2D_IPARAM_opnbdy},
    {"-optim", switchOn, ZEL2D_IPARAM_optim},
    {"-out", outputName},
    {"-rmc", smallComponents, ZEL2D_DPARAM_rmc},
    {"-sol", solutionName},
    {"-xreg", switchOn, ZEL2D_IPARAM_xreg},
});

// Any other option goes by its first letter, which is one of those in the name.
constexpr auto kInitials = std::to_array<Option>({
    {"A", anisotropy},
    {"d", switchOn, ZEL2D_IPARAM_debugMode},
    {"v", verbosity, ZEL2D_IPARAM_verbosity},
    {"?hi", help},
    {"3almnorsx", ignore},
});

const Option* findOption(const char* option) {
  for (const Option& row : kOptions) {
    if (row.name == option) return &row;
  }
  // Reached only when no full name fits: -debug acts as -d, and -nothing is ignored through its n.
  // A lone dash yields the final null character, which is in no row, so it is reported as
  // unrecognized.
  for (const Option& row : kInitials) {
    if (row.name.find(option[1]) != row.name.npos) return &row;
  }
  return nullptr;
}

}  // namespace

bool applyOption(CommandLine& line, const char* option) {
  if (const Option* row = findOption(option)) return row->action(line, option, row->code);
  printErr("Unrecognized option %s\n", option);
  return stopWithUsage(line);
}

bool nameInputMesh(const CommandLine& line, const char* name) {
  if (!ZEL2D_Set_inputMeshName(line.mesh, name)) return false;
  // A named mesh settles the verbosity, so that the user is not asked for it. A value from an
  // earlier -v is kept, and a later -v replaces this one.
  return line.mesh->params.verbosity != kVerbosityNotGiven ||
         setInteger(line, ZEL2D_IPARAM_verbosity, kVerbosityOfNamedInput);
}

bool stopWithUsage(const CommandLine& line) {
  ZEL2D_printUsage(line.program);
  return false;
}

}  // namespace zel
