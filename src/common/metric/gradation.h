// Bounding how fast the sizes change along the edges. The standard gradation lowers large sizes next to small ones and
// leaves the ends of required sides alone; the required gradation then spreads their sizes outwards, ring by ring.
#pragma once

#include "zel2d/common/gradation.h"

extern "C" {

void ZEL5_printGradationInfo(const ZEL5_Mesh* mesh);

// Gives the ends of required sides a count above every ring's, and all other points the count 0.
void ZEL5_markRequiredPoints(ZEL5_Mesh* mesh);

int ZEL5_gradation_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);

// While hgrad is on, these go by the marks that the standard gradation left. The first returns the number of updates.
int ZEL5_gradationReq_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met);
int ZEL5_gradationReq_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met);

// Brings the size of dn[i] within dh of that of dm[i], and writes kSecondChanged into changes when it had to.
void ZEL5_gradEigenPairReq(const double* dm, double* dn, double dh, int i, int* changes);

}  // extern "C"

namespace zel {

constexpr int kMaxGradationPasses = 100;

// Sizes that differ by less than this beyond what the gradation allows are left as they are.
constexpr double kGradationSlack = 1e-15;

struct GradationTally {
  int updates = 0, passes = 0;
};

void announceGradation(const ZEL5_Mesh& mesh);
void printGradationTally(GradationTally tally);

}  // namespace zel
