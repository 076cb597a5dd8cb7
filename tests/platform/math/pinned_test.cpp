/*
 * Pins vector and quaternion results at the edge cases where a small change in the formulas would
 * show: lengths at the zero bound, directions without a unique rotation, and the sign of angles.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace platform {
namespace {

TEST(MathPinned, NormaliseAtTheBoundGivesZero) {
  struct Case {
    Vec3 v;
    bool zero;
  };
  // The bound itself counts as zero: a length of 1e-5 gives the zero vector, 1.1e-5 a unit vector.
  const Case cases[] = {{{1e-5f, 0, 0}, true}, {{0, 0, 0}, true}, {{0, -1e-5f, 0}, true},
                        {{1.1e-5f, 0, 0}, false}, {{3, 4, 0}, false}};
  for (const Case& c : cases) EXPECT_EQ(c.v.normalized() == Vec3::zero(), c.zero) << c.v.x << "," << c.v.y;
  EXPECT_EQ(Vec2(1e-5f, 0).normalized(), Vec2::zero());
  EXPECT_EQ(math::kCoincidentSqr, 1e-5f * 1e-5f);
  EXPECT_EQ(math::kDeg2Rad, static_cast<float>(3.14159265358979 / 180.0));
}

TEST(MathPinned, LookRotationOfZeroIsIdentityAndAlongUpIsFinite) {
  EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
  // Looking straight up leaves no cross product with the up direction to build a side axis from,
  // which could end in NaN.
  Quat up = Quat::lookRotation(Vec3::up());
  EXPECT_TRUE(up.isFinite());
  Vec3 f = up * Vec3::forward();
  EXPECT_NEAR(f.y, 1.0f, 1e-5f);
  Quat q = Quat::lookRotation({1, 0, 0});
  Vec3 r = q * Vec3::forward();
  EXPECT_NEAR(r.x, 1.0f, 1e-6f);
}

TEST(MathPinned, SignedAngleSignAtZeroAndStraight) {
  EXPECT_EQ(Vec3::signedAngle({1, 0, 0}, {1, 0, 0}, Vec3::up()), 0.0f);
  EXPECT_FLOAT_EQ(Vec3::signedAngle({1, 0, 0}, {-1, 0, 0}, Vec3::up()), 180.0f);
  EXPECT_FLOAT_EQ(Vec3::signedAngle({1, 0, 0}, {0, 0, 1}, Vec3::up()), -90.0f);  // left-handed
  EXPECT_FLOAT_EQ(Vec3::signedAngle({0, 0, 1}, {1, 0, 0}, Vec3::up()), 90.0f);
  // The first vector is too short to have a direction, so the angle is 0.
  EXPECT_EQ(Vec3::angle({1e-16f, 0, 0}, {0, 1, 0}), 0.0f);
}

}  // namespace
}  // namespace platform
