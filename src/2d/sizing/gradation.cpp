#include "2d/sizing/gradation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "2d/store/free_lists.h"
#include "common/algebra/sym2.h"
#include "common/core/edge_hash.h"
#include "common/core/messages.h"
#include "common/core/side_tags.h"
#include "common/metric/gradation.h"
#include "zel2d/common/algebra2d.h"

using namespace zel;

namespace {

constexpr const char* kRoutine = "lissmet_ani";

// How the metric length of an edge differs between its two ends.
struct Shock {
  int coarse, fine;  // the ends at which the edge is the shorter, and the longer
  double ratio;      // of the two lengths, at least 1
  double length;     // by Simpson's rule
};

Shock shockAlong(const ZEL5_Mesh& mesh, const ZEL5_Sol& met, Ends ends) {
  constexpr double kLeastLength = 1e-10;
  const auto [a, b] = ends;
  const Vec2 edge = position(mesh, b) - position(mesh, a);
  const double squaredAtA = std::max(quadraticForm(tensorAt(met, a), edge), 0.0);
  const double squaredAtB = std::max(quadraticForm(tensorAt(met, b), edge), 0.0);
  const double atA = std::max(std::sqrt(squaredAtA), kLeastLength), atB = std::max(std::sqrt(squaredAtB), kLeastLength);
  const double length = (atA + atB + 4.0 * std::sqrt(0.5 * (squaredAtA + squaredAtB))) / 6.0;
  return atA <= atB ? Shock{a, b, atB / atA, length} : Shock{b, a, atA / atB, length};
}

void setIntersection(const ZEL5_Mesh& mesh, ZEL5_Sol& met, int ip, Sym2 m, Sym2 n) {
  constexpr double kFallbackWeight = 0.8660254037844386;
  double first[3], second[3];
  store(m, first);
  store(n, second);
  if (!ZEL5_intersecmet22(&mesh, first, second, valuesAt(met, ip))) setTensor(met, ip, kFallbackWeight * (m + n));
}

// Bounds the sizes of each end by those of the other, grown over the edge's length.
void soften(const ZEL5_Mesh& mesh, ZEL5_Sol& met, const Shock& shock) {
  const double weakening = eigenvalueOfSize(std::exp(shock.length * mesh.params.hgrad));
  const Sym2 coarse = tensorAt(met, shock.coarse), fine = tensorAt(met, shock.fine);
  setIntersection(mesh, met, shock.coarse, coarse, weakening * fine);
  setIntersection(mesh, met, shock.fine, weakening * coarse, fine);
}

enum class Verdict : int8_t { level, tolerated, tooSteep };

// Most edges keep their metrics from pass to pass, and so their verdict.
struct Edge {
  Ends ends;
  int32_t judgedIn = 0;  // the stamp of a pass
  Verdict verdict = Verdict::level;
};

// Stamps of passes: a point's own passMark is too narrow for them.
struct PointMarks {
  int32_t activeUntil, changedIn;
};

Verdict judgeAndSoften(const ZEL5_Mesh& mesh, ZEL5_Sol& met, Ends ends) {
  constexpr double kSameLength = 1e-10, kToleratedExcess = 0.001;
  const Shock shock = shockAlong(mesh, met, ends);
  if (shock.ratio - 1.0 <= kSameLength) return Verdict::level;
  const bool isTooSteep = std::log(shock.ratio) / shock.length > mesh.params.hgrad + kToleratedExcess;
  if (!isTooSteep) return Verdict::tolerated;
  soften(mesh, met, shock);
  return Verdict::tooSteep;
}

// Looks at the edges with an active end, and returns the number of updates.
int smoothOnce(ZEL5_Mesh& mesh, ZEL5_Sol& met, std::span<Edge> edges, PointMarks* marks) {
  const int pass = ++mesh.stamp;
  int updates = 0;
  for (Edge& edge : edges) {
    PointMarks &a = marks[edge.ends.a], &b = marks[edge.ends.b];
    if (a.activeUntil < pass && b.activeUntil < pass) continue;
    if (std::max(a.changedIn, b.changedIn) >= edge.judgedIn) {
      edge.verdict = judgeAndSoften(mesh, met, edge.ends);
      edge.judgedIn = pass;
    }
    if (edge.verdict == Verdict::tolerated) a.activeUntil = b.activeUntil = pass + 1;
    if (edge.verdict != Verdict::tooSteep) continue;
    a = b = {.activeUntil = pass, .changedIn = pass};
    ++updates;
  }
  return updates;
}

void hashFreeEdges(const ZEL5_Mesh& mesh, EdgeHash& hash) {
  forEachSide(mesh, [&](int k, int i) {
    const auto [a, b] = endsOf(mesh.trias[k], i);
    if (mesh.points[a].count != 0 || mesh.points[b].count != 0 || hash.insert(a, b, k)) return;
    if (static Once once; once.first()) {
      reportWarning(kRoutine, "unable to hash at least one edge (tria %d, edge %d).\n", ZEL2D_packedTriaIndex(&mesh, k),
                    i);
    }
  });
}

struct EdgeList {
  CountedScratch<Edge> items;  // null when there was no memory
  size_t count = 0;
};

// The edges without a required end, in the order of their hash table. Up to a hundred passes read them, and a flat
// list spares these the empty buckets and the chains.
EdgeList listFreeEdges(ZEL5_Mesh& mesh) {
  EdgeHash hash(mesh);
  if (!hash.create(mesh.ntmax, int64_t{3} * mesh.ntmax)) return {};
  hashFreeEdges(mesh, hash);

  const ZEL5_EdgeHash& table = *hash.get();
  EdgeList list{makeCountedScratch<Edge>(mesh, table.freeHead, "gradation edges")};
  if (!list.items) return {};
  for (int bucket = 0; bucket < table.nbucket; ++bucket) {
    for (const ZEL5_EdgeHashItem* item = &table.items[bucket]; item->a != 0; item = &table.items[item->next]) {
      list.items[list.count++] = {{item->a, item->b}};
      if (item->next == 0) break;
    }
  }
  return list;
}

// gradePair(dm, dn, dh, i, changes) grades the reduced values along one common direction.
template <class GradePair>
int gradeEdge(const ZEL5_Mesh& mesh, ZEL5_Sol& met, Ends ends, double slope, GradePair gradePair) {
  double *m = valuesAt(met, ends.a), *n = valuesAt(met, ends.b);
  double dm[2], dn[2], vp[2][2];
  if (!ZEL5_simred2d(&mesh, m, n, dm, dn, vp)) return 0;

  const double dh = slope * norm(position(mesh, ends.b) - position(mesh, ends.a));
  int changes = 0;
  for (int i = 0; i < 2; ++i) gradePair(dm, dn, dh, i, &changes);
  return changes != 0 && ZEL5_updatemet2d_ani(m, n, dm, dn, vp, changes) ? changes : 0;
}

}  // namespace

int lissmet_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met) {
  announceGradation(*mesh);
  ZEL5_markRequiredPoints(mesh);

  const EdgeList edges = listFreeEdges(*mesh);
  const CountedScratch<PointMarks> marks{
      edges.items ? makeCountedScratch<PointMarks>(*mesh, mesh->np + size_t{1}, "gradation marks") : nullptr};
  if (!marks) {
    reportError(kRoutine, "unable to allocate hash table.\n");
    return 0;
  }
  std::fill_n(&marks[1], mesh->np, PointMarks{.activeUntil = mesh->stamp + 1, .changedIn = mesh->stamp});

  GradationTally tally;
  for (; tally.passes < kMaxGradationPasses; ++tally.passes) {
    const int updates = smoothOnce(*mesh, *met, {edges.items.get(), edges.count}, marks.get());
    if (updates == 0) break;
    tally.updates += updates;
  }
  if (loudness(*mesh) > 3 && tally.updates > 0) printGradationTally(tally);
  return 1;
}

int ZEL2D_gradEdge_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* /*tria*/, int a, int b) {
  return gradeEdge(*mesh, *met, {a, b}, mesh->params.hgrad, ZEL2D_gradEigenPair);
}

int ZEL2D_gradEdgeReq_ani(ZEL5_Mesh* mesh, ZEL5_Sol* met, const ZEL5_MeshTriangle* /*tria*/, int source, int target) {
  return gradeEdge(*mesh, *met, {source, target}, mesh->params.hgradreq, ZEL5_gradEigenPairReq);
}

void ZEL2D_gradEigenPair(double* dm, double* dn, double dh, int i, int* changes) {
  const double hm = sizeOfEigenvalue(dm[i]), hn = sizeOfEigenvalue(dn[i]);
  if (hn > hm + dh + kGradationSlack) {
    dn[i] = eigenvalueOfSize(hm + dh);
    *changes |= kSecondChanged;
  } else if (hm > hn + dh + kGradationSlack) {
    dm[i] = eigenvalueOfSize(hn + dh);
    *changes |= kFirstChanged;
  }
}
