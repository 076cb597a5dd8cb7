/*
 * Normalizing gives zero at length 1e-5 and a unit vector at 2e-5.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

using namespace platform;

TEST(Vec3, NormalizeAtTheEpsilonGivesZero) {
  EXPECT_EQ(Vec3(1e-5f, 0, 0).normalized(), Vec3::zero());
  EXPECT_EQ(Vec3(2e-5f, 0, 0).normalized(), Vec3(1, 0, 0));
}
