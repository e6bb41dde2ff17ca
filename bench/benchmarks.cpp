// Each benchmark runs at three sizes, given as the number of triangles aimed at, and reports triangles per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "support/files.h"
#include "support/fixtures.h"

using namespace zel;
using namespace zel::test;

namespace {

// The side of the equilateral triangles of which the wanted number fill an area.
double sizeFor(const benchmark::State& state, double area) {
  // A triangle of side s covers sqrt(3)/4 * s², so n of them fill the area when s = sqrt(4 * area
  // / (sqrt(3) * n)). For area 1 and 10,000 triangles, s is about 0.0152.
  return std::sqrt(4 * area / (std::numbers::sqrt3 * state.range(0)));
}

// Times only the work, on a fresh model each time.
template <class Prepare, class Work>
void measure(benchmark::State& state, Prepare prepare, Work succeeds) {
  double triangles = 0;
  for ([[maybe_unused]] const auto iteration : state) {
    state.PauseTiming();
    Model model;
    prepare(model);
    state.ResumeTiming();
    if (!succeeds(model)) state.SkipWithError("the library reported a failure");
    // Counted after the work, so a run is measured by the triangles it leaves, not by those it was
    // given.
    triangles += model.mesh->nt;
  }
  state.counters["triangles"] = {triangles, benchmark::Counter::kAvgIterations};
  // The library divides this sum by the elapsed time: three iterations of 10,000 triangles in 0.06
  // s give 500,000 per second.
  state.counters["triangles/s"] = {triangles, benchmark::Counter::kIsRate};
}

bool adapts(const Model& model) { return ZEL2D_zel2dlib(model.mesh, model.met) == ZEL5_STATUS_OK; }

void generation(benchmark::State& state) {
  const auto prepare = [&](Model& model) {
    model.fill(boundary({circle(64)}));
    ZEL2D_Set_dparameter(model.mesh, model.met, ZEL2D_DPARAM_hsiz, sizeFor(state, std::numbers::pi));
  };
  measure(state, prepare, [](Model& model) { return ZEL2D_zel2dmesh(model.mesh, model.met) == ZEL5_STATUS_OK; });
}

void isotropicAdaptation(benchmark::State& state) {
  const auto prepare = [&](Model& model) {
    model.fill(grid(20));
    // The size grows from 0.62h at x = 0 to 1.62h at x = 1. The offset keeps the count near the
    // target: the integral of 1 / (0.62 + x)² over the unit square is 1/0.62 - 1/1.62, about
    // 0.996.
    model.setScalars(model.met, [h = sizeFor(state, 1)](Vec2 p) { return h * (0.62 + p.x); });
  };
  measure(state, prepare, adapts);
}

// The same density, stretched four to one along a diagonal.
void anisotropicAdaptation(benchmark::State& state) {
  const auto prepare = [&](Model& model) {
    model.fill(grid(20));
    model.setTensors(model.met, [h = sizeFor(state, 1)](Vec2 p) {
      // A metric holds 1 / size², so the size is halved across and doubled along. The product of
      // both stays mean², which keeps the area of a triangle.
      const double mean = std::pow(h * (0.62 + p.x), -2), across = 4 * mean, along = mean / 4;
      // The eigenvectors are (1, 1) and (1, -1). With mean = 1 this gives {2.125, -1.875, 2.125},
      // which maps (1, 1) to 0.25 times itself, so triangles are long in that direction.
      return std::array{(along + across) / 2, (along - across) / 2, (along + across) / 2};
    });
  };
  measure(state, prepare, adapts);
}

// Each cell gives two triangles, and the root is cut to an integer: 10,000 gives 70 cells a side,
// hence 9,800 triangles.
Shape gridFor(const benchmark::State& state) { return grid(static_cast<int>(std::sqrt(state.range(0) / 2.0))); }

void levelSet(benchmark::State& state) {
  const auto prepare = [&](Model& model) {
    model.fill(gridFor(state));
    // The signed distance to a circle of radius 0.3, negative inside.
    model.setScalars(model.ls, [](Vec2 p) { return norm(p - Vec2{0.5, 0.5}) - 0.3; });
    ZEL2D_Set_iparameter(model.mesh, model.ls, ZEL2D_IPARAM_iso, 1);
    ZEL2D_Set_dparameter(model.mesh, model.ls, ZEL2D_DPARAM_hsiz, sizeFor(state, 1));
  };
  measure(state, prepare,
          [](Model& model) { return ZEL2D_zel2dls(model.mesh, model.ls, model.met) == ZEL5_STATUS_OK; });
}

void saving(benchmark::State& state, const char* name) {
  const ScratchDirectory directory;
  const auto prepare = [&](Model& model) { model.fill(gridFor(state)); };
  measure(state, prepare, [&](Model& model) { return ZEL2D_saveMesh(model.mesh, name) == 1; });
}

void loading(benchmark::State& state, const char* name) {
  const ScratchDirectory directory;
  // Written once, before the timed loop; each iteration then reads it into an empty model.
  ZEL2D_saveMesh(Model(gridFor(state)).mesh, name);
  const auto prepare = [](Model&) {};
  measure(state, prepare, [&](Model& model) { return ZEL2D_loadMesh(model.mesh, name) == 1; });
}

void threeSizes(benchmark::internal::Benchmark* benchmark) {
  // Wall-clock time also counts waiting for the disk, which CPU time would leave out.
  benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(generation)->Apply(threeSizes);
BENCHMARK(isotropicAdaptation)->Apply(threeSizes);
BENCHMARK(anisotropicAdaptation)->Apply(threeSizes);
BENCHMARK(levelSet)->Apply(threeSizes);
BENCHMARK_CAPTURE(saving, text, "grid.mesh")->Apply(threeSizes);
BENCHMARK_CAPTURE(saving, binary, "grid.meshb")->Apply(threeSizes);
BENCHMARK_CAPTURE(loading, text, "grid.mesh")->Apply(threeSizes);
BENCHMARK_CAPTURE(loading, binary, "grid.meshb")->Apply(threeSizes);

}  // namespace
