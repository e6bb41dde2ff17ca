/*
 * Tests the run parameters: how reals are converted on storage, which calls are refused, and how
 * tables of local parameters, materials and base references are filled. Such a table needs its
 * length from ZEL2D_Set_iparameter before it takes entries, and once full it refuses new keys.
 * These tables count towards the memory budget of the mesh, which can therefore refuse them.
 */
#include <cmath>

#include "common/core/budget.h"
#include "refusals.h"

namespace zel::test {
namespace {

TEST(Parameters, RealsAreStoredInTheFormThatTheRunUses) {
  // Angles are stored as cosines after limiting them to 0 to 180 degrees: 60 gives 0.5, 200 gives
  // -1 and -10 gives 1.
  const struct {
    int code;
    double value;
    double ZEL5_Params::*field;
    // The value expected in the field even when the call returns 0: hmin 0.1 does not lie below
    // the hmax of 0.1 and gives 0, yet it is stored.
    double stored;
    int result = 1;
  } cases[] = {
      {ZEL2D_DPARAM_angleDetection, 60, &ZEL5_Params::angleCos, 0.5},
      {ZEL2D_DPARAM_angleDetection, 200, &ZEL5_Params::angleCos, -1},
      {ZEL2D_DPARAM_angleDetection, -10, &ZEL5_Params::angleCos, 1},
      {ZEL2D_DPARAM_hgrad, 1, &ZEL5_Params::hgrad, 0},
      {ZEL2D_DPARAM_hgradreq, 0, &ZEL5_Params::hgradreq, -1},
      {ZEL2D_DPARAM_rmc, 0, &ZEL5_Params::rmc, 1e-5},
      {ZEL2D_DPARAM_hausd, 0, &ZEL5_Params::hausd, 0.01, 0},
      {ZEL2D_DPARAM_hmax, 0, &ZEL5_Params::hmax, 0, 0},
      {ZEL2D_DPARAM_hmax, 0.1, &ZEL5_Params::hmax, 0.1},
      {ZEL2D_DPARAM_hmin, 0.1, &ZEL5_Params::hmin, 0.1, 0},
      {ZEL2D_DPARAM_hmin, -1, &ZEL5_Params::hmin, -1, 0},
      {ZEL2D_DPARAM_hmin, 0.05, &ZEL5_Params::hmin, 0.05},
      {ZEL2D_DPARAM_hmax, 0.01, &ZEL5_Params::hmax, 0.01, 0},
  };
  Model model;  // each case starts from those before it
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const Outcome outcome = outcomeOf([&] { return ZEL2D_Set_dparameter(model.mesh, nullptr, c.code, c.value); });
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.err.empty(), c.result == 1);
    // The cosine of 60 degrees in floating point need not be exactly 0.5.
    EXPECT_NEAR(model.mesh->params.*c.field, c.stored, 1e-15);
  }
}

TEST(Parameters, RefusalsChangeNothing) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  const auto set = [&](int code, int value) { return ZEL2D_Set_iparameter(m, nullptr, code, value); };
  const auto local = [&](int entity, int ref, double hmax) {
    return ZEL2D_Set_localParameter(m, nullptr, entity, ref, 1, hmax, 1);
  };
  const auto material = [&](int ref, int split) { return ZEL2D_Set_multiMat(m, nullptr, ref, split, 8, 9); };
  const auto base = [&](int ref) { return ZEL2D_Set_lsBaseReference(m, nullptr, ref); };
  // Nothing is declared yet, so the entries have no table to go to. The first two calls pass a
  // code of the other kind, real for integer and integer for real.
  expectRefusals(model,
                 {
                     {[&] { return set(ZEL2D_DPARAM_hmin, 1); }, "ZEL2D_Set_iparameter: unknown type of parameter\n"},
                     {[&] { return ZEL2D_Set_dparameter(m, nullptr, ZEL2D_IPARAM_nofem, 1); },
                      "ZEL2D_Set_dparameter: unknown type"},
                     {[&] { return set(ZEL2D_IPARAM_lag, 1); }, "\"lagrangian motion\" option unavailable"},
                     {[&] { return local(ZEL5_Edg, 1, 2); }, "You must set the number of local parameters with"},
                     {[&] { return material(1, 1); }, "You must set the number of material with"},
                     {[&] { return base(1); }, "before setting based references values. \n"},
                 });

  // Room for one entry each, so that the refusals below come from the values and not from a
  // missing table.
  ASSERT_TRUE(set(ZEL2D_IPARAM_parameters, 1) && set(ZEL2D_IPARAM_lsreferences, 1) &&
              set(ZEL2D_IPARAM_lsbasereferences, 1));
  // NAN needs its own case: a comparison such as hmax <= 0 is false for it and would let it
  // through.
  expectRefusals(model, {
                            {[&] { return set(ZEL2D_IPARAM_parameters, -1); }, "negative number of local parameter"},
                            {[&] { return set(ZEL2D_IPARAM_lsreferences, -1); }, "negative number of multi materials"},
                            {[&] { return local(ZEL5_Vertex, 1, 2); }, "Unknown type of entity"},
                            {[&] { return local(ZEL5_Edg, -1, 2); }, "negative references"},
                            {[&] { return local(ZEL5_Edg, 1, 0); }, "negative hmax value"},
                            {[&] { return local(ZEL5_Edg, 1, NAN); }, "negative hmax value"},
                            {[&] { return material(-1, 1); }, "ZEL5_Set_multiMat: negative references"},
                            {[&] { return material(1, 2); }, "unexpected value for the 'split' argument"},
                            {[&] { return base(-1); }, "ZEL5_Set_lsBaseReference: negative references"},
                        });

  ASSERT_TRUE(local(ZEL5_Edg, 1, 2) && material(1, 1) && base(1));
  // The single places are taken and reference 2 is new to each table, so there is no entry to
  // replace.
  expectRefusals(model, {
                            {[&] { return local(ZEL5_Edg, 2, 2); }, "max number of local parameters: 1\n"},
                            {[&] { return material(2, 1); }, "max number of materials: 1\n"},
                            {[&] { return base(2); }, "max number of level-set based references: 1\n"},
                        });
}

TEST(Parameters, ALocalEntryIsReplacedOnlyByItsOwnEntityAndReference) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  const size_t used = m->memoryUsed;
  ASSERT_TRUE(ZEL2D_Set_iparameter(m, nullptr, ZEL2D_IPARAM_parameters, 3));
  ASSERT_TRUE(ZEL2D_Set_localParameter(m, nullptr, ZEL5_Edg, 5, 1, 2, 3));
  ASSERT_TRUE(ZEL2D_Set_localParameter(m, nullptr, ZEL5_Triangle, 5, 4, 5, 6));
  // Same entity and reference as the first entry, so slot 0 is overwritten; the triangle entry
  // shares reference 5 but differs in entity.
  ASSERT_TRUE(ZEL2D_Set_localParameter(m, nullptr, ZEL5_Edg, 5, 7, 8, 9));
  using ::testing::FieldsAre;
  EXPECT_THAT(m->params.localParams[0], FieldsAre(7, 8, 9, 5, ZEL5_Edg));
  EXPECT_THAT(m->params.localParams[1], FieldsAre(4, 5, 6, 5, ZEL5_Triangle));
  // A slot that is declared but not yet set holds defaults, with ZEL5_Noentity as its entity.
  EXPECT_THAT(m->params.localParams[2], FieldsAre(-1, -1, 0.01, INT32_MAX, ZEL5_Noentity));
  EXPECT_EQ(m->params.localParamKinds, ZEL2D_LOCALPAR_EDGE | ZEL2D_LOCALPAR_TRIA);

  ASSERT_TRUE(ZEL2D_Free_localParameters(m));
  EXPECT_TRUE(m->params.npar == 0 && m->params.nparSet == 0 && m->memoryUsed == used);
}

TEST(Parameters, ATableThatTheBudgetRefusesIsNotDeclared) {
  for (const auto& [code, declared] : {std::pair{ZEL2D_IPARAM_parameters, &ZEL5_Params::npar},
                                       {ZEL2D_IPARAM_lsbasereferences, &ZEL5_Params::nbr},
                                       {ZEL2D_IPARAM_lsreferences, &ZEL5_Params::nmaterials}}) {
    Model model;
    const size_t used = model.mesh->memoryUsed;
    model.limitBudget(100);
    const auto declare = std::bind_front(ZEL2D_Set_iparameter, model.mesh, nullptr, code);
    // A first small table fits in the budget. The refused request for 100 must also release it:
    // the count ends at 0, not 2, and the memory use returns to its start.
    ASSERT_TRUE(declare(2));
    const Outcome outcome = outcomeOf([&] { return declare(100); });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_THAT(outcome.err, HasSubstr("-m option.\n  Exit program.\n"));
    EXPECT_EQ(model.mesh->params.*declared, 0);
    EXPECT_EQ(model.mesh->memoryUsed, used);
  }
}

TEST(Parameters, TheBudgetSetsCapacitiesOnlyWhileThereAreNoTables) {
  Model model;
  ZEL5_Mesh* m = model.mesh;
  const auto setBudget = [&](int megabytes) {
    return outcomeOf([&] { return ZEL2D_Set_iparameter(m, nullptr, ZEL2D_IPARAM_memory, megabytes); }).result;
  };
  ASSERT_TRUE(setBudget(38));
  EXPECT_THAT(outcomeOf([&] { return ZEL2D_Set_meshSize(m, 3, 1, 0, 0); }).err, HasSubstr("not enough memory (38)"));

  ASSERT_TRUE(setBudget(4));
  model.fill(grid(100));
  const std::array capacities{m->npmax, m->ntmax, m->namax};
  // Set before any table exists, the budget of 4 brings npmax below its usual 50000.
  EXPECT_LT(m->npmax, 50000);
  // The tables exist now, so the capacities stay whatever the budget. One megabyte is too little
  // for them and gives 0, yet the limit is stored all the same; 0 restores the limit of a new
  // model.
  for (const auto& [megabytes, fits] : {std::pair{100, 1}, {3, 1}, {1, 0}, {0, 1}}) {
    EXPECT_EQ(setBudget(megabytes), fits);
    EXPECT_EQ((std::array{m->npmax, m->ntmax, m->namax}), capacities);
    EXPECT_EQ(m->memoryLimit, megabytes > 0 ? megabytes * kMegabyte : Model().mesh->memoryLimit);
  }
}

}  // namespace
}  // namespace zel::test
