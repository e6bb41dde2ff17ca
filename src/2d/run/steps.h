// Input checks and steps that several run entries take. A check that fails has printed why.
#pragma once

#include "2d/run/frame.h"

namespace zel {

// Prints "\n  ## ERROR: <reason>\n" on standard output, and is false.
bool refuse(const char* reason);

// These name the entry that the caller should have called instead.
bool checkNotLevelSetMode(const ZEL5_Mesh& mesh, const char* connective, const char* entry);
bool checkNotMotionMode(const ZEL5_Mesh& mesh, const char* entry);

// The sizes come from the metric's values, from hsiz or from optim, but never from two of them.
bool checkOneSourceOfSizes(const Run& run);
bool checkMetricFitsMesh(const Run& run);
// Refuses a record that counts entities or values but holds no table of them, as ZEL2D_Free_structures leaves it.
bool checkTablesHeld(const Run& run);
bool checkHasTrianglesAndValues(const Run& run);
// An empty record passes.
bool checkCount(const Run& run, const ZEL5_Sol& sol, const char* what);

// The report on the input; a quiet run skips it.
bool reportInputQuality(Run& run);
// In debug mode only.
bool isConsistent(Run& run, bool analysed);

// Analyses the mesh that a run has made, which ends its phase.
Exit analyseResult(Run& run);
// A whole phase.
Exit remesh(Run& run, const char* phaseName);

// Fails on a flat or inverted triangle, whatever the verbosity.
Exit reportQuality(Run& run);
void reportLengths(Run& run);
Exit reportFinalLengths(Run& run);

}  // namespace zel
