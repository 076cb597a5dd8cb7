#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

using namespace DefaultNamespace;

namespace {

std::shared_ptr<SO::EyeLaser> sampleLaser() {
  auto laser = std::make_shared<SO::EyeLaser>();
  laser->laserName = "Test";
  laser->rotateSpeed = {1, 2};
  laser->damageMin = {3, 4};
  laser->damageMax = {5, 6};
  laser->burnProbability = {7, 8};
  laser->burnDamage = {9, 10};
  laser->burnRadius = {11, 12};
  laser->lengthLimit = {13, 14};
  return laser;
}

std::shared_ptr<SO::Body> sampleBody() {
  auto body = std::make_shared<SO::Body>();
  body->impactDamage = {1, 2};
  body->health = {3, 4};
  body->damageToHealthRatio = {5, 6};
  body->naturalBloodLossSpeed = {7, 8};
  body->lightCoinAbsorbRadius = {9, 10};
  body->moveSpeed = {11, 12};
  body->acceleration = {13, 14};
  return body;
}

// The world's source seeded, and a second source with the same seed to replay the draws.
struct SeededWorld {
  platform::World world;
  platform::Random replay{99};
  SeededWorld() { world.random().setSeed(99); }
  float next(const ValueRange& r) { return std::clamp(replay.range(r.min, r.max), r.min, r.max); }
};

}  // namespace

TEST(Rolls, LaserDrawsSevenValuesInFieldOrder) {
  auto laser = sampleLaser();
  SeededWorld seeded;
  auto info = laser->GetEyeLaserInfo();
  EXPECT_EQ(info->laserSo.get(), laser.get());
  EXPECT_EQ(info->rotateSpeed, seeded.next(laser->rotateSpeed));
  EXPECT_EQ(info->damage.min, seeded.next(laser->damageMin));
  EXPECT_EQ(info->damage.max, seeded.next(laser->damageMax));
  EXPECT_EQ(info->burnProbability, seeded.next(laser->burnProbability));
  EXPECT_EQ(info->burnDamage, seeded.next(laser->burnDamage));
  EXPECT_EQ(info->burnRadius, seeded.next(laser->burnRadius));
  EXPECT_EQ(info->lengthLimit, seeded.next(laser->lengthLimit));
  EXPECT_EQ(info->rotateSpeedLevel + info->damageLevel + info->burnProbabilityLevel + info->burnDamageLevel +
                info->burnRadiusLevel + info->lengthLimitLevel,
            0);
}

TEST(Rolls, BodyDrawsSevenValuesInFieldOrderWithSpeedFromMoveSpeed) {
  auto body = sampleBody();
  SeededWorld seeded;
  BodyInfo info = body->GetBodyInfo();
  BodyInfo want;
  want.bodySo = BodyRef(body);
  want.impactDamage = seeded.next(body->impactDamage);
  want.health = seeded.next(body->health);
  want.damageToHealthRatio = seeded.next(body->damageToHealthRatio);
  want.naturalBloodLossSpeed = seeded.next(body->naturalBloodLossSpeed);
  want.lightCoinAbsorbRadius = seeded.next(body->lightCoinAbsorbRadius);
  want.speed = seeded.next(body->moveSpeed);
  want.acceleration = seeded.next(body->acceleration);
  EXPECT_EQ(info, want);
}

TEST(Rolls, TwoLaserRollsAreDistinctObjectsWithDrawsOfTheirOwn) {
  auto laser = sampleLaser();
  SeededWorld seeded;
  auto a = laser->GetEyeLaserInfo();
  auto b = laser->GetEyeLaserInfo();
  EXPECT_NE(a.get(), b.get());
  for (int i = 0; i < 7; ++i) seeded.next({0, 1});  // the first roll's draws
  EXPECT_EQ(b->rotateSpeed, seeded.next(laser->rotateSpeed));
  EXPECT_NE(a->rotateSpeed, b->rotateSpeed);
}

TEST(Rolls, ADamageRangeRolledLowAboveHighIsStoredUnchanged) {
  auto laser = sampleLaser();
  laser->damageMin = {9, 9};
  laser->damageMax = {2, 2};
  SeededWorld seeded;
  auto info = laser->GetEyeLaserInfo();
  EXPECT_EQ(info->damage, ValueRange(9, 2));
}

TEST(Rolls, ADefinitionNotHeldBySharedPointerRollsWithoutAReference) {
  SO::EyeLaser loose;
  SeededWorld seeded;
  EXPECT_FALSE(loose.GetEyeLaserInfo()->laserSo);
}
