// Fails each allocation of a load, a run and a save in turn. The linker sends the library's calls here.
#include <cerrno>

#include "support/console.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/validity.h"

namespace {

// Counts down to the allocation that fails; 0 when none is to.
int allocationsUntilFailure = 0;

bool failsNow() {
  // Zero means disarmed and stays zero. From 3, two calls pass, the third fails and leaves 0, so a
  // single allocation fails and those after it succeed.
  if (allocationsUntilFailure == 0 || --allocationsUntilFailure > 0) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

extern "C" {
// The linker's wrap option binds these names to the C library's own functions and sends ordinary
// calls to the __wrap_ ones below.
void* __real_malloc(size_t bytes);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t bytes);

void* __wrap_malloc(size_t bytes) { return failsNow() ? nullptr : __real_malloc(bytes); }
void* __wrap_calloc(size_t count, size_t size) { return failsNow() ? nullptr : __real_calloc(count, size); }
// A failing realloc must leave the old block alone and still owned by the caller, which holds here
// because the real function is not called.
void* __wrap_realloc(void* block, size_t bytes) { return failsNow() ? nullptr : __real_realloc(block, bytes); }
}

namespace zel::test {
namespace {

// Calls the action with its first allocation failing, then its second, until it needs no more than it gets.
template <class Action>
void failEachAllocation(Action action) {
  for (int failing = 1; !::testing::Test::HasFailure(); ++failing) {
    SCOPED_TRACE("allocation " + std::to_string(failing));
    if (!action(failing)) {
      // At least one allocation must have failed before the action got through. Otherwise the test
      // would pass without testing anything, for instance if the calls were not wrapped.
      EXPECT_GT(failing, 1);
      return;
    }
  }
}

struct Attempt : Outcome {
  bool hitFailure;
};

template <class Call>
Attempt attempt(int failing, Call call) {
  bool hitFailure = false;
  const Outcome outcome = outcomeOf([&] {
    allocationsUntilFailure = failing;
    const int result = call();
    // Reads the countdown and disarms it in one step, before the capture ends and assertions
    // allocate for themselves. Zero means the failure was delivered; if 5 was asked for and the
    // call allocated 3 times, 2 is left and the sweep is over.
    hitFailure = std::exchange(allocationsUntilFailure, 0) == 0;
    return result;
  });
  if (hitFailure) {
    EXPECT_THAT(outcome.err, HasSubstr("## Memory problem: "));
  }
  return {outcome, hitFailure};
}

TEST(AllocationFailure, WhileCreating) {
  failEachAllocation([](int failing) {
    ZEL5_Mesh* mesh = nullptr;
    ZEL5_Sol* met = nullptr;
    const auto call = [&](auto entry) {
      return entry(ZEL5_ARG_begin, ZEL5_ARG_ppMesh, &mesh, ZEL5_ARG_ppMet, &met, ZEL5_ARG_finish);
    };
    const Attempt creation = attempt(failing, [&] { return call(ZEL2D_Init_mesh); });
    EXPECT_EQ(creation.result, mesh && met);
    // This also runs after a failed creation, so it must cope with whatever the two pointers hold
    // by then.
    EXPECT_TRUE(call(ZEL2D_Free_all));
    return creation.hitFailure;
  });
}

TEST(AllocationFailure, WhileSavingAndLoading) {
  const ScratchDirectory directory;
  Shape shape = grid(2);
  shape.edges = {{1, 2, 5}};
  for (const std::string name : {"a.node", "a.mesh", "a.meshb", "a.msh", "a.mshb"}) {
    SCOPED_TRACE(name);
    failEachAllocation([&](int failing) {
      const Model source(shape), copy;
      source.setScalars(source.met, [](Vec2) { return 0.5; });
      const Attempt trip = attempt(failing, [&] {
        return ZEL2D_saveGenericMesh(source.mesh, source.met, name.c_str()) == 1 &&
               (name == "a.node" || ZEL2D_loadGenericMesh(copy.mesh, copy.met, name.c_str()) == 1);
      });
      // A field that cannot have its name is loaded without it.
      const bool lostName = !copy.met->namein;
      EXPECT_EQ(trip.result, !trip.hitFailure || lostName);
      return trip.hitFailure;
    });
  }
}

struct RunCase {
  const char* name;
  void (*prepare)(Model&);
};

void giveTensors(Model& model) {
  // The tensor is positive definite, since 80 * 30 - 10 * 10 = 2300.
  model.setTensors(model.met, [](Vec2) { return std::array{80.0, 10.0, 30.0}; });
}

const RunCase kRuns[] = {
    {"Generation",
     [](Model& m) {
       m.fill(boundary({circle(12), circle(3, 0.5)})), m.mesh->params.hsiz = 0.3;
     }},
    {"Anisotropy", [](Model& m) { m.fill(grid(2)), giveTensors(m); }},
    {"SizesToTensors",
     [](Model& m) {
       m.fill(grid(2));
       m.setScalars(m.met, [](Vec2) { return 0.3; });
       m.mesh->params.aniso = 1;
     }},
    {"Smoothing",
     [](Model& m) { m.fill(fan(12)), m.mesh->params.optim = m.mesh->params.nreg = m.mesh->params.xreg = 1; }},
    {"Quadrilaterals",
     [](Model& m) {
       m.fill({.points = circle(5), .trias = {{{1, 4, 5}}}, .quads = {{{1, 2, 3, 4}}}});
     }},
    {"LevelSet",
     [](Model& m) {
       m.fill(grid(3));
       giveTensors(m);
       m.setScalars(m.ls, [](Vec2 p) { return norm(p) - 0.6; });
       m.mesh->params.rmc = 1e-5;
       m.mesh->params.iso = 1;
     }},
};

class FailingRun : public ::testing::TestWithParam<RunCase> {};
INSTANTIATE_TEST_SUITE_P(AllocationFailure, FailingRun, ::testing::ValuesIn(kRuns),
                         [](const auto& test) { return test.param.name; });

TEST_P(FailingRun, LeavesAValidMeshOrSaysThatItDoesNot) {
  failEachAllocation([](int failing) {
    Model model;
    model.mesh->params.memLimitMB = 1;
    GetParam().prepare(model);
    // The model is filled and trimmed before the countdown starts, so only allocations made by the
    // run itself can fail.
    model.dropSpareCapacity();
    const Attempt run = attempt(failing, [&] {
      // The level set is tested first because its model has triangles as well, and would otherwise
      // go to the remesher. A model without triangles goes to the mesh generator.
      if (model.ls->values) return ZEL2D_zel2dls(model.mesh, model.ls, model.met);
      return (model.mesh->nt > 0 ? ZEL2D_zel2dlib : ZEL2D_zel2dmesh)(model.mesh, model.met);
    });
    // The last loop only stops refining when a table cannot grow, and the run goes on to succeed.
    const bool stoppedRefining = run.out.find("## Error: unable to allocate a new") != std::string::npos;
    // Apart from that exception, the run must succeed exactly when no allocation failed. A failure
    // that still returns a usable mesh must not be reported as success.
    EXPECT_TRUE(stoppedRefining || (run.result == ZEL5_STATUS_OK) == !run.hitFailure) << run.err;
    if (run.result != ZEL5_STATUS_FATAL_FAILURE) {
      EXPECT_EQ(defectOf(*model.mesh), "");
      // The comparison reads the condition as 1 or 0: one connected piece without holes has
      // characteristic 1, an empty mesh has 0.
      EXPECT_EQ(eulerCharacteristicOf(*model.mesh), model.mesh->nt > 0);
    }
    return run.hitFailure;
  });
}

}  // namespace
}  // namespace zel::test
