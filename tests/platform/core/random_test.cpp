/*
 * Checks the random generator: equal seeds give equal sequences, and each kind of range keeps its
 * bounds. Seeds are fixed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"

namespace platform {
namespace {

TEST(Random, OneSeedRepeatsOneSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.nextBits();
    EXPECT_EQ(x, b.nextBits());
    // Different seeds may agree on single draws, so one difference among the 100 is enough.
    differs |= x != c.nextBits();
  }
  EXPECT_TRUE(differs);
  a.setSeed(7);
  b.setSeed(7);
  EXPECT_EQ(a.range(0.0f, 10.0f), b.range(0.0f, 10.0f));
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random r(1);
  bool sawLow = false, sawHigh = false;
  // 23 bits of each draw: both ends come up within a few million draws; a bounded loop.
  for (int i = 0; i < 40'000'000 && !(sawLow && sawHigh); ++i) {
    float v = r.value();
    // ASSERT leaves the test at the first bad value; otherwise this loop could report millions of
    // failures.
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawLow |= v == 0.0f;
    sawHigh |= v == 1.0f;
  }
  EXPECT_TRUE(sawLow);
  EXPECT_TRUE(sawHigh);
  for (int i = 0; i < 1000; ++i) {
    float v = r.range(-1.0f, 1.0f);
    EXPECT_GE(v, -1.0f);
    EXPECT_LE(v, 1.0f);
    float w = r.range(5.0f, 2.0f);  // either order
    EXPECT_GE(w, 2.0f);
    EXPECT_LE(w, 5.0f);
  }
  // An empty range gives its one value exactly, whatever the draw.
  for (float only : {3.0f, 6.0f, 0.1f, -7.3f, 1e6f}) {
    // Blending two equal ends can drift by a rounding step, for example at 0.1, so the comparison
    // is exact and repeated over many draws.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(r.range(only, only), only);
  }
}

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
  Random r(9);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(0, 4);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // An empty integer range gives its one bound, although the upper end is otherwise excluded.
  EXPECT_EQ(r.range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    // With the bounds reversed it is still the second argument that is excluded.
    int v = r.range(5, 2);  // (2, 5]
    EXPECT_GT(v, 2);
    EXPECT_LE(v, 5);
  }
  // The width of this range does not fit an int, so a plain signed subtraction would overflow.
  int extreme = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(extreme, std::numeric_limits<int>::max());
}

TEST(Random, PointsInsideTheUnitSphere) {
  Random r(3);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    EXPECT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    EXPECT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
  }
}

}  // namespace
}  // namespace platform
