/*
 * Checks that rolling a laser or body definition draws one value per range, in a fixed order, and
 * stores it in the new record. SeededWorld gives the world's source and a private replay source
 * the same seed, so repeating the draws in the same order yields the exact values to expect. The
 * world must therefore be seeded before the roll, and the replay calls must follow the roll's own
 * order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "sample_definitions.h"

using namespace DefaultNamespace;
using DefaultNamespace::test_support::sampleBody;
using DefaultNamespace::test_support::sampleLaser;

namespace {

// The world's source seeded, and a second source with the same seed to replay the draws.
struct SeededWorld {
  platform::World world;
  platform::Random replay{99};
  SeededWorld() { world.random().setSeed(99); }
  // Each call moves the replay on by one draw, so a skipped or swapped call shifts the values
  // expected after it.
  float next(const ValueRange& r) { return replay.range(r.min, r.max); }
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
  // A new record starts with its levels at zero, whatever values were rolled.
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
  // The sixth draw uses the definition's moveSpeed but lands in the record's speed.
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
  // Only the number of draws counts here, not the range, so {0, 1} will do for skipping. The
  // second roll then starts at the eighth draw.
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
  // The ends are neither swapped nor sorted: 9 from damageMin stays the low end and 2 from
  // damageMax the high one.
  EXPECT_EQ(info->damage, ValueRange(9, 2));
}

TEST(Rolls, ADefinitionNotHeldBySharedPointerRollsWithoutAReference) {
  // A plain local object has no shared owner, so the rolled record's reference to its definition
  // stays empty.
  SO::EyeLaser loose;
  SeededWorld seeded;
  EXPECT_FALSE(loose.GetEyeLaserInfo()->laserSo);
}
