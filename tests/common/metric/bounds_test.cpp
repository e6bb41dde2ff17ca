/*
 * Tests how the smallest and largest sizes, hmin and hmax, are completed when one or both are not
 * given. Each case writes the given bounds and their flags into a shared mesh, runs one routine
 * and compares the bounds it leaves. The routines cover plain defaults, a constant size, and
 * truncation of a size field, once as scalars and once as metrics.
 */
#include "common/metric/bounds.h"

#include "common/metric/truncation.h"
#include "support/console.h"
#include "support/fixtures.h"
#include "support/tensors.h"

namespace zel::test {
namespace {

// Doubles as the value of a bound that was not given. A given negative bound must differ from it,
// as -2 does below.
constexpr double kUnset = -1;

struct Bounds {
  double hmin, hmax;
};

// Sets values and flags together, so nothing that the previous case derived is left on the shared
// mesh.
void give(ZEL5_Mesh* mesh, Bounds bounds) {
  mesh->params.hmin = bounds.hmin;
  mesh->params.hmax = bounds.hmax;
  mesh->params.hminSet = bounds.hmin != kUnset;
  mesh->params.hmaxSet = bounds.hmax != kUnset;
}

void expectBounds(const ZEL5_Mesh* mesh, Bounds expected) {
  EXPECT_DOUBLE_EQ(mesh->params.hmin, expected.hmin);
  EXPECT_DOUBLE_EQ(mesh->params.hmax, expected.hmax);
}

TEST(Bounds, DefaultsMakeRoomForTheGivenOne) {
  // The defaults are 0.001 and 2. A given bound moves the other one only if they are less than a
  // factor 1000 apart: hmax 0.5 lowers hmin to 5e-4, while hmax 5 leaves 0.001.
  struct Case {
    Bounds given, expected;
  };
  Model model;
  for (const auto& [given, expected] :
       {Case{{kUnset, kUnset}, {0.001, 2}}, Case{{kUnset, 0.5}, {5e-4, 0.5}}, Case{{kUnset, 5}, {0.001, 5}},
        Case{{0.01, kUnset}, {0.01, 10}}, Case{{1e-5, kUnset}, {1e-5, 2}}}) {
    give(model.mesh, given);
    EXPECT_TRUE(ZEL5_Set_defaultTruncatureSizes(model.mesh, given.hmin > 0, given.hmax > 0));
    expectBounds(model.mesh, expected);
  }

  model.mesh->params.debug = 1;
  // The last case left hmin 1e-5, flagged as given, and hmax 2. The printout multiplies by delta,
  // which gives 0.0001 and 20.
  model.mesh->params.delta = 10;
  EXPECT_EQ(capture([&] { ZEL5_Set_defaultTruncatureSizes(model.mesh, 1, 1); }).out,
            "     After truncature computation:   hmin 0.000100 (user setted 1)\n"
            "                                     hmax 20.000000 (user setted 0)\n");
}

TEST(Bounds, FollowAConstantSizeThatLiesBetweenThem) {
  struct Case {
    Bounds given, expected;
    const char* refusal = nullptr;
  };
  Model model;
  // Bounds not given become a tenth and ten times this size, 0.01 and 1.
  model.mesh->params.hsiz = 0.1;
  for (const Case& test :
       {Case{{kUnset, kUnset}, {0.01, 1}}, Case{{kUnset, 0.2}, {0.01, 0.2}}, Case{{0.05, kUnset}, {0.05, 1}},
        Case{{0.2, kUnset}, {0.2, kUnset}, "hmin (2.000000e-01) is greater than hsiz (1.000000e-01)"},
        Case{{kUnset, 0.05}, {kUnset, 0.05}, "hmax (5.000000e-02) is lower than hsiz (1.000000e-01)"},
        Case{{kUnset, -2}, {kUnset, -2}, "negative user setted hmax"}}) {
    give(model.mesh, test.given);
    // A refused call must leave this at 0 and the bounds as they were given.
    double size = 0;
    const Outcome outcome = outcomeOf([&] { return ZEL5_Compute_constantSize(model.mesh, model.met, &size); });
    EXPECT_EQ(outcome.result, !test.refusal);
    EXPECT_EQ(size, test.refusal ? 0 : 0.1);
    if (test.refusal) {
      EXPECT_THAT(outcome.err, HasSubstr(test.refusal));
    } else {
      EXPECT_EQ(outcome.out + outcome.err, "");
    }
    expectBounds(model.mesh, test.expected);
  }
}

// Points 1 to 3 carry the sizes 0.2, 0.5 and 0; point 4 is not stamped.
TEST(Truncation, DerivesTheUnsetBoundsAndClampsSizesAndMetricsAlike) {
  struct Case {
    // Derived bounds are a tenth of the smallest and ten times the largest stamped size: 0.2 and
    // 0.5 give 0.02 and 5. If that contradicts a given bound, the given one sets the other: hmax
    // 0.01 gives hmin 0.001, and hmin 8 gives hmax 80.
    Bounds given, expected;
    double small, large;
    int stamped = 3;
  };
  Model model(grid(1));
  for (const auto& [given, expected, small, large, stamped] :
       {Case{{kUnset, kUnset}, {0.02, 5}, 0.2, 0.5}, Case{{0.3, 0.4}, {0.3, 0.4}, 0.3, 0.4},
        Case{{kUnset, 0.01}, {0.001, 0.01}, 0.01, 0.01}, Case{{8, kUnset}, {8, 80}, 8, 8},
        Case{{kUnset, kUnset}, {0.001, 2}, 2, 2, 0}}) {
    // A new stamp outdates the marks of the previous case. With no point stamped, the defaults
    // 0.001 and 2 apply.
    ++model.mesh->stamp;
    for (int ip = 1; ip <= stamped; ++ip) model.mesh->points[ip].stamp = model.mesh->stamp;

    give(model.mesh, given);
    // On the upper side this gives 0 at point 3 and 99 at point 4. The 99 must not enter the
    // derived hmax, yet point 4 still receives hmax.
    model.setScalars(model.met, [](Vec2 at) { return at.y == 0 ? 0.2 + 0.3 * at.x : 99 * at.x; });
    ASSERT_TRUE(ZEL5_solTruncature_iso(model.mesh, model.met));
    expectBounds(model.mesh, expected);
    EXPECT_DOUBLE_EQ(model.met->values[1], small);
    EXPECT_DOUBLE_EQ(model.met->values[2], large);
    EXPECT_DOUBLE_EQ(model.met->values[4], expected.hmax);

    // The scalar run has overwritten the bounds, so they are given again.
    give(model.mesh, given);
    // Points 3 and 4 get metrics with a negative entry, which are replaced by the isotropic metric
    // of hmax.
    model.setTensors(model.met, [](Vec2 at) { return at.y == 0 ? metricOfSizes(0.2, 0.5, 1) : Tensor{at.x, 0, -1}; });
    ASSERT_TRUE(ZEL5_2dSolTruncature_ani(model.mesh, model.met));
    expectBounds(model.mesh, expected);
    EXPECT_THAT(tensorOf(model.met, 1), isCloseTo(metricOfSizes(small, large, 1)));
    for (const int ip : {3, 4}) {
      EXPECT_THAT(tensorOf(model.met, ip), isCloseTo(metricOfSizes(expected.hmax, expected.hmax)));
    }
  }
}

}  // namespace
}  // namespace zel::test
