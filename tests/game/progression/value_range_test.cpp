/*
 * Checks the width and midpoint of a ValueRange, and its random draws against a second generator
 * seeded like the world's.
 */
#include <gtest/gtest.h>

#include "game/progression/value_range.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

using DefaultNamespace::ValueRange;

TEST(ValueRange, RangeAndMid) {
  ValueRange r(2.0f, 5.0f);
  EXPECT_EQ(r.Range(), 3.0f);
  EXPECT_EQ(r.Mid(), 3.5f);
  ValueRange reversed(5.0f, 2.0f);  // kept as given
  EXPECT_EQ(reversed.Range(), -3.0f);
  EXPECT_EQ(reversed.Mid(), 3.5f);
}

TEST(ValueRange, DrawsComeFromTheWorldsSourceInsideTheClosedRange) {
  platform::World world;
  world.random().setSeed(7);
  platform::Random replay(7);
  ValueRange r(-1.5f, 4.0f);
  for (int i = 0; i < 2000; ++i) {
    // Both methods are called in turn and must take exactly one draw each from the same stream; an
    // extra draw would shift every later value away from the replay.
    float v = i % 2 ? r.GetRandomValue() : r.RandomValue();
    ASSERT_EQ(v, replay.range(r.min, r.max));
    ASSERT_GE(v, r.min);
    ASSERT_LE(v, r.max);
  }
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ValueRange(6.0f, 6.0f).GetRandomValue(), 6.0f);
  for (int i = 0; i < 100; ++i) {
    float w = ValueRange(5.0f, 2.0f).GetRandomValue();  // a reversed range still draws between its ends
    ASSERT_TRUE(w >= 2.0f && w <= 5.0f) << w;
  }
}
