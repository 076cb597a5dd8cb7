#include <gtest/gtest.h>

#include "game/progression/shared_random.h"
#include "game/progression/value_range.h"

using DefaultNamespace::ValueRange;

TEST(ValueRange, RangeAndMid) {
  ValueRange r(2.0f, 5.0f);
  EXPECT_EQ(r.Range(), 3.0f);
  EXPECT_EQ(r.Mid(), 3.5f);
  ValueRange reversed(5.0f, 2.0f);  // kept as given
  EXPECT_EQ(reversed.Range(), -3.0f);
  EXPECT_EQ(reversed.Mid(), 3.5f);
}

TEST(ValueRange, DrawsStayInsideTheClosedRange) {
  DefaultNamespace::resetSharedRandom(7);
  ValueRange r(-1.5f, 4.0f);
  for (int i = 0; i < 2000; ++i) {
    float v = i % 2 ? r.GetRandomValue() : r.RandomValue();
    ASSERT_GE(v, r.min);
    ASSERT_LE(v, r.max);
  }
  EXPECT_EQ(ValueRange(3.25f, 3.25f).GetRandomValue(), 3.25f);
}

TEST(ValueRange, InstalledSourceIsUsed) {
  DefaultNamespace::setSharedRandom([](float a, float b) { return a + b; });
  EXPECT_EQ(ValueRange(1.0f, 2.0f).GetRandomValue(), 3.0f);
  DefaultNamespace::resetSharedRandom();
}
