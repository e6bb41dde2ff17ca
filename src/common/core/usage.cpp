/*
 * Prints the shared help texts in pieces, from which a front end puts together its own help, and
 * lists the values that a mesh holds. The pieces keep no state, so their order is the caller's
 * choice and decides only how the page reads. Those with a heading start with a blank line; the
 * others continue the list printed before them. Stored values are turned back into the units of
 * the options before they are listed.
 */
#include "common/core/usage.h"

#include <cmath>

#include "common/core/budget.h"
#include "common/core/messages.h"

using namespace zel;

namespace {

// 180 divided by pi.
constexpr double kDegreesPerRadian = 57.29577951308232;

// Gradations are stored as logarithms: the default 0.26236426446 is shown as 1.3. A negative value
// is no logarithm of a ratio here and is shown unchanged.
double gradationRatio(double stored) { return stored >= 0 ? std::exp(stored) : stored; }

}  // namespace

void ZEL5_usage_head(const char* program) {
  // The text is a format in which the program's name fills the %s, so a literal per cent sign
  // added here would have to be doubled.
  printOut(
      "\nUsage: %s [-v [n]] [opts..] filein [fileout]\n"
      "\n** Generic options\n"
      "-h        Print this message\n"
      "-v [n]    Tune level of verbosity, [-1..10]\n"
      "-m [n]    Set maximal memory size to n Mbytes\n"
      "-d        Turn on debug mode\n"
      "-val      Print the default parameters values\n"
      "-default  Save a local parameters file for default parameters values\n"
      "\n**  File specifications\n"
      "-in  file  input triangulation\n"
      "-out file  output triangulation\n"
      "-sol file  load solution or metric file\n"
      "-met file  load metric file\n"
      "\n**  Mode specifications (mesh adaptation by default)\n"
      "-ls     val create mesh of isovalue val (0 if no argument provided)\n"
      "-lssurf val split mesh boundaries on isovalue val (0 if no argument provided)\n",
      program);
}

void ZEL5_usage_empty() {}

void ZEL5_usage_parameters() {
  printOut(
      "\n**  Parameters\n"
      "-A           enable anisotropy (without metric file).\n"
      "-ar     val  angle detection\n"
      "-nr          no angle detection\n"
      "-hausd  val  control Hausdorff distance\n"
      "-hgrad  val  control gradation\n"
      "-hmax   val  maximal mesh size\n"
      "-hmin   val  minimal mesh size\n"
      "-hsiz   val  constant mesh size\n"
      "-rmc   [val] enable the removal of componants whose volume fraction is less than\n"
      "             val (1e-5 if not given) of the mesh volume (ls mode).\n");
}

// Has no heading, and its descriptions start in the same column as those of ZEL5_usage_parameters,
// so that it can follow that list directly. ZEL5_usage_remeshOptions is laid out in the same way.
void ZEL5_usage_openBoundary() {
  printOut("-opnbdy      preserve input triangles at the interface of two domains of the same reference.\n");
}

void ZEL5_usage_remeshOptions() {
  printOut(
      "-noinsert    no point insertion/deletion \n"
      "-nomove      no point relocation\n"
      "-noswap      no edge or face flipping\n"
      "-nreg        normal regul.\n"
      "-xreg        vertex regul.\n"
      "-nsd    val  save the subdomain number val (0==all subdomain)\n"
      "-optim       mesh optimization\n");
}

void ZEL5_usage_advanced() {
  printOut(
      "\n**  Parameters for advanced users\n"
      "-nosizreq       disable setting of required edge sizes over required vertices.\n"
      "-hgradreq  val  control gradation from required entities toward others\n");
}

void ZEL5_printDefaultValues(const ZEL5_Mesh* mesh) {
  const ZEL5_Params& params = mesh->params;
  printOut("\nDefault parameters values:\n\n** Generic options :\n");
  printOut("verbosity                 (-v)      : %d\n", params.verbosity);
  // The limit is kept in bytes, and the division drops any part of a megabyte.
  printOut("maximal memory size       (-m)      : %zu MB\n", mesh->memoryLimit / kMegabyte);
  printOut("\n**  Parameters\n");
  // The mesh keeps the cosine of the angle, while the option takes degrees: the default
  // 0.707106781186548 is listed as 45.000000.
  printOut("angle detection           (-ar)     : %lf\n", std::acos(params.angleCos) * kDegreesPerRadian);
  // With the defaults this prints -1.000000, which is why the explanation follows; the same goes
  // for hmax.
  printOut("minimal mesh size         (-hmin)   : %lf\n", params.hmin);
  printOut(
      "If not yet computed: 0.001 of the mesh bounding box if no metric is provided, 0.1 times the minimum of the "
      "metric sizes otherwise.\n");
  printOut("maximal mesh size         (-hmax)   : %lf\n", params.hmax);
  printOut(
      " If not yet computed: size of the mesh bounding box without metric, 10 times the maximum of the "
      "metric sizes otherwise.\n");
  printOut("Hausdorff distance        (-hausd)  : %lf\n", params.hausd);
  printOut("gradation control         (-hgrad)  : %lf\n", gradationRatio(params.hgrad));
  printOut("gradation control for required entities (-hgradreq)  : %lf\n", gradationRatio(params.hgradreq));
}
