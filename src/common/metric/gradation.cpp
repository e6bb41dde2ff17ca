/*
 * Limits how much the target size may differ between the two ends of a side, by sweeping the sides
 * of the triangles until a sweep changes nothing or the pass limit is reached. Two drivers hold
 * the sweeps and take the rule for one edge as a callable, so the isotropic and anisotropic entry
 * points differ mainly in that rule. The drivers share the points' count field: the standard
 * gradation marks the ends of required sides in it and skips them, and the required gradation then
 * starts from these marks. With both in use, the standard one has to run first.
 */
#include "common/metric/gradation.h"

#include <cmath>
#include <cstdlib>

#include "common/algebra/eigenvalues.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/metric/size_map.h"
#include "zel2d/common/hooks.h"

using namespace zel;

namespace {

// Runs the pass, which returns its number of updates, until it makes none.
template <class Pass>
GradationTally repeatUntilStable(Pass pass) {
  GradationTally tally;
  int updates = 0;
  do {
    updates = pass();
    tally.updates += updates;
  } while (++tally.passes < kMaxGradationPasses && updates > 0);
  return tally;
}

// gradeEdge(tria, a, b) returns which ends it changed. A pass looks only at the edges with an end that has changed
// since the previous one began.
template <class GradeEdge>
GradationTally gradeFreeEdges(ZEL5_Mesh& mesh, GradeEdge gradeEdge) {
  ZEL5_markRequiredPoints(&mesh);
  // Stamping all points with the current stamp makes the first pass look at each edge whose ends
  // are both free.
  for (int ip = 1; ip <= mesh.np; ++ip) mesh.points[ip].stamp = mesh.stamp;

  const GradationTally tally = repeatUntilStable([&] {
    // Points changed in the last pass carry the value of previous, and those changed in this one
    // carry one more. Both pass the test below, so a change already acts on the sides visited
    // later in the same pass.
    const int previous = mesh.stamp++;
    int updates = 0;
    forEachSide(mesh, [&](int k, int i) {
      const Ends ends = endsOf(mesh.trias[k], i);
      ZEL5_MeshPoint &a = mesh.points[ends.a], &b = mesh.points[ends.b];
      if ((a.stamp < previous && b.stamp < previous) || a.count != 0 || b.count != 0) return;
      const int changes = gradeEdge(mesh.trias[k], ends.a, ends.b);
      if (changes & kFirstChanged) a.stamp = mesh.stamp;
      if (changes & kSecondChanged) b.stamp = mesh.stamp;
      updates += changes != 0;
    });
    return updates;
  });
  if (loudness(mesh) > 4) printGradationTally(tally);
  return tally;
}

// gradeTarget(tria, source, target) tells whether it changed the target, which then joins the ring below the source's.
template <class GradeTarget>
GradationTally gradeFromRequired(ZEL5_Mesh& mesh, GradeTarget gradeTarget) {
  if (isTalkative(mesh, 5)) printOut("  ** Grading required points.\n");
  // With the standard gradation off, nobody has set the marks for this run yet. With it on they
  // are still in place.
  if (mesh.params.hgrad <= 0) ZEL5_markRequiredPoints(&mesh);

  const GradationTally tally = repeatUntilStable([&] {
    int updates = 0;
    forEachSide(mesh, [&](int k, int i) {
      const Ends ends = endsOf(mesh.trias[k], i);
      const int step = mesh.points[ends.a].count - mesh.points[ends.b].count;
      // Ends in the same ring or in neighbouring rings are settled. Otherwise the higher count is
      // nearer to a required side and acts as the source.
      if (std::abs(step) < 2) return;
      const auto [source, target] = step > 0 ? ends : Ends{ends.b, ends.a};
      if (!gradeTarget(mesh.trias[k], source, target)) return;
      // With 10 triangles a required end has 32, its changed neighbours get 31 and theirs 30. As
      // the step was at least 2, a count can only rise here. A target that needed no change keeps
      // its count and does not pass the gradation on.
      mesh.points[target].count = mesh.points[source].count - 1;
      ++updates;
    });
    return updates;
  });
  if (loudness(mesh) > 4 && tally.updates > 0) {
    printOut("     gradation (required): %7d updated, %d iter.\n", tally.updates, tally.passes);
  }
  return tally;
}

// These bring the target size within dh of the source size, from above and from below; false when they need not.
bool lowerSize(double source, double& target, double dh) {
  // A source size below kTiny is not spread to its neighbours.
  const bool isTooLarge = source >= kTiny && target > source + dh;
  if (isTooLarge) target = source + dh;
  return isTooLarge;
}

// From a source of 1 with dh 0.2, a target of 0.5 becomes 0.8, while lowerSize would bring 2 down
// to 1.2; 0.9 is left alone by both.
bool raiseSize(double source, double& target, double dh) {
  const bool isTooSmall = target < source - dh;
  if (isTooSmall) target = source - dh;
  return isTooSmall;
}

}  // namespace

namespace zel {

void announceGradation(const ZEL5_Mesh& mesh) {
  if (isTalkative(mesh, 5)) printOut("  ** Grading mesh\n");
}

void printGradationTally(GradationTally tally) {
  printOut("     gradation: %7d updated, %d iter.\n", tally.updates, tally.passes);
}

}  // namespace zel

// The parameters hold the logarithm of the ratio, hence the exponentials: an hgrad of 0.26236 is
// printed as about 1.3.
void ZEL5_printGradationInfo(const ZEL5_Mesh* mesh) {
  const ZEL5_Params& params = mesh->params;
  if (params.verbosity <= 0 || (params.hgrad <= 0 && params.hgradreq <= 0)) return;
  if (params.hgrad > 0) {
    printOut("\n  -- GRADATION : %8f ", std::exp(params.hgrad));
  } else {
    printOut("\n  -- GRADATION : DISABLED ");
  }
  if (params.hgradreq > 0) printOut("(%8f)", std::exp(params.hgradreq));
  printOut("\n");
}

void ZEL5_markRequiredPoints(ZEL5_Mesh* mesh) {
  // The field may still hold counts from building the size map or from an earlier gradation.
  for (int ip = 1; ip <= mesh->np; ++ip) mesh->points[ip].count = 0;
  forEachSide(*mesh, [mesh](int k, int i) {
    const auto [a, b] = endsOf(mesh->trias[k], i);
    if (isRequired(mesh->trias[k].tag[i])) mesh->points[a].count = mesh->points[b].count = 3 * mesh->nt + 2;
  });
}

int ZEL5_gradation_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  announceGradation(*mesh);
  double* sizes = met->values;
  gradeFreeEdges(*mesh, [&](const ZEL5_MeshTriangle&, int a, int b) {
    // The allowance grows with the length: with hgrad 0.25 and an edge of length 2 it is 0.5, so
    // sizes 1 and 3 become 1 and 1.5.
    const double dh = mesh->params.hgrad * distanceBetween(*mesh, a, b);
    if (lowerSize(sizes[a], sizes[b], dh)) return kSecondChanged;
    return lowerSize(sizes[b], sizes[a], dh) ? kFirstChanged : 0;
  });
  return 1;
}

int ZEL5_gradation_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, int* passes) {
  const GradationTally tally = gradeFreeEdges(
      *mesh, [&](const ZEL5_MeshTriangle& tria, int a, int b) { return ZEL5_gradEdgeFn(mesh, met, &tria, a, b); });
  *passes = tally.passes;
  return tally.updates;
}

int ZEL5_gradationReq_iso(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  double* sizes = met->values;
  const GradationTally tally = gradeFromRequired(*mesh, [&](const ZEL5_MeshTriangle&, int source, int target) {
    const double dh = mesh->params.hgradreq * norm(position(*mesh, target) - position(*mesh, source));
    return lowerSize(sizes[source], sizes[target], dh) || raiseSize(sizes[source], sizes[target], dh);
  });
  return tally.updates;
}

int ZEL5_gradationReq_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  gradeFromRequired(*mesh, [&](const ZEL5_MeshTriangle& tria, int source, int target) {
    return ZEL5_gradEdgeReqFn(mesh, met, &tria, source, target) != 0;
  });
  return 1;
}

// Compares sizes rather than eigenvalues, since dh is a length. Nothing is written to changes when
// the pair is within bounds, so the caller sets it to 0 beforehand and can pass the same variable
// for several pairs.
void ZEL5_gradEigenPairReq(const double* dm, double* dn, double dh, int i, int* changes) {
  const double source = sizeOfEigenvalue(dm[i]), target = sizeOfEigenvalue(dn[i]);
  const bool isTooLarge = target > source + dh + kGradationSlack, isTooSmall = source - dh > target + kGradationSlack;
  if (!isTooLarge && !isTooSmall) return;
  dn[i] = eigenvalueOfSize(isTooLarge ? source + dh : source - dh);
  *changes = kSecondChanged;
}
