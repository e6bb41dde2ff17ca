/*
 * Prints the help text and the default values; the help sets a few options of its own between the
 * blocks shared with common/core/usage.h, and both functions return 1 whatever is printed.
 */
#include "common/core/usage.h"

#include "common/core/messages.h"
#include "zel2d/command_line.h"

using namespace zel;

int ZEL2D_printUsage(const char* program) {
  ZEL5_usage_head(program);
  ZEL5_usage_empty();
  ZEL5_usage_parameters();
  ZEL5_usage_openBoundary();
  printOut(
      "-3dMedit val read and write for gmsh visu: output only if val=1, input and output if val=2, input if val=3\n"
      "\n"
      "-nofem       do not force Zel to create a finite element mesh \n"
      "-nosurf      no surface modifications\n");
  ZEL5_usage_remeshOptions();
  ZEL5_usage_advanced();
  printOut("\n\n");
  return 1;
}

int ZEL2D_printDefaultValues(const ZEL5_Mesh* mesh) {
  ZEL5_printDefaultValues(mesh);
  printOut("\n\n");
  return 1;
}
