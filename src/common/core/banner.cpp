/*
 * Frames a module's opening and closing lines between two equal rules; a verbosity of 0 still
 * prints them.
 */
#include "common/core/banner.h"

#include "common/core/messages.h"

using namespace zel;

namespace {

constexpr char kRule[] = "&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&";
// Sixty characters and the closing zero: a change of width stops the compilation.
static_assert(sizeof(kRule) == 60 + 1);

}  // namespace

void ZEL5_banner(const ZEL5_Mesh* mesh, const char* module) {
  if (mesh->params.verbosity < 0) return;
  printOut("\n  %s\n   MODULE ZEL%s: %s (%s)\n  %s\n", kRule, module, ZEL_RELEASE, ZEL_RELEASE_DATE, kRule);
}

void zel::printClosingBanner(const ZEL5_Mesh& mesh, const char* module) {
  if (mesh.params.verbosity >= 0) printOut("\n  %s\n   END OF MODULE ZEL%s\n  %s\n\n", kRule, module, kRule);
}
