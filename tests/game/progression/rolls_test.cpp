#include <gtest/gtest.h>

#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "scripted_random.h"

using namespace DefaultNamespace;
using DefaultNamespace::test_support::ScriptedRandom;

namespace {

SO::EyeLaser sampleLaser() {
  SO::EyeLaser laser;
  laser.laserName = "Test";
  laser.rotateSpeed = {1, 2};
  laser.damageMin = {3, 4};
  laser.damageMax = {5, 6};
  laser.burnProbability = {7, 8};
  laser.burnDamage = {9, 10};
  laser.burnRadius = {11, 12};
  laser.lengthLimit = {13, 14};
  return laser;
}

SO::Body sampleBody() {
  SO::Body body;
  body.impactDamage = {1, 2};
  body.health = {3, 4};
  body.damageToHealthRatio = {5, 6};
  body.naturalBloodLossSpeed = {7, 8};
  body.lightCoinAbsorbRadius = {9, 10};
  body.moveSpeed = {11, 12};
  body.acceleration = {13, 14};
  return body;
}

}  // namespace

TEST(Rolls, LaserDrawsSevenValuesInFieldOrder) {
  SO::EyeLaser laser = sampleLaser();
  ScriptedRandom random({10, 20, 30, 40, 50, 60, 70});
  auto info = laser.GetEyeLaserInfo();
  std::vector<ValueRange> expected = {laser.rotateSpeed, laser.damageMin, laser.damageMax, laser.burnProbability,
                                      laser.burnDamage, laser.burnRadius, laser.lengthLimit};
  EXPECT_EQ(random.asked, expected);
  EXPECT_EQ(info->laserSo, &laser);
  EXPECT_EQ(info->rotateSpeed, 10);
  EXPECT_EQ(info->damage, ValueRange(20, 30));
  EXPECT_EQ(info->burnProbability, 40);
  EXPECT_EQ(info->burnDamage, 50);
  EXPECT_EQ(info->burnRadius, 60);
  EXPECT_EQ(info->lengthLimit, 70);
  EXPECT_EQ(info->rotateSpeedLevel + info->damageLevel + info->burnProbabilityLevel + info->burnDamageLevel +
                info->burnRadiusLevel + info->lengthLimitLevel,
            0);
}

TEST(Rolls, BodyDrawsSevenValuesInFieldOrderWithSpeedFromMoveSpeed) {
  SO::Body body = sampleBody();
  ScriptedRandom random({10, 20, 30, 40, 50, 60, 70});
  BodyInfo info = body.GetBodyInfo();
  std::vector<ValueRange> expected = {body.impactDamage, body.health, body.damageToHealthRatio,
                                      body.naturalBloodLossSpeed, body.lightCoinAbsorbRadius, body.moveSpeed,
                                      body.acceleration};
  EXPECT_EQ(random.asked, expected);
  BodyInfo want;
  want.bodySo = &body;
  want.impactDamage = 10, want.health = 20, want.damageToHealthRatio = 30, want.naturalBloodLossSpeed = 40;
  want.lightCoinAbsorbRadius = 50, want.speed = 60, want.acceleration = 70;
  EXPECT_EQ(info, want);
}

TEST(Rolls, TwoLaserRollsAreDistinctObjectsWithDrawsOfTheirOwn) {
  SO::EyeLaser laser = sampleLaser();
  ScriptedRandom random({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  auto a = laser.GetEyeLaserInfo();
  auto b = laser.GetEyeLaserInfo();
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->rotateSpeed, 1);
  EXPECT_EQ(b->rotateSpeed, 8);
  EXPECT_EQ(random.asked.size(), 14u);
}

TEST(Rolls, ADamageRangeRolledLowAboveHighIsStoredUnchanged) {
  SO::EyeLaser laser = sampleLaser();
  ScriptedRandom random({0, 9, 2});
  auto info = laser.GetEyeLaserInfo();
  EXPECT_EQ(info->damage.min, 9);
  EXPECT_EQ(info->damage.max, 2);
}
