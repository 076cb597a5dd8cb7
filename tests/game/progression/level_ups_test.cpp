/*
 * Checks how one upgrade call changes a laser or body record: below the maximum the chosen stat
 * gains one level and a rolled amount, and at or above it nothing changes. Gain ranges with equal
 * ends keep the expected values exact, though a raise still draws from the random source. Tables
 * of member pointers run the same limit cases over the plain float stats, while laser damage has
 * its own test because it is a pair of ends. Where draws are checked, a world is seeded with 5
 * first and asked about them last.
 */
#include <gtest/gtest.h>

#include "game/progression/player_equipment.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

using namespace DefaultNamespace;

namespace {

// The two damage gains differ, so a test can tell which one reached which end. The other stats
// share 0.25, which a float holds exactly, so 10 + 0.25 compares equal to 10.25f without a
// tolerance.
EyeLaserUpgradePerLevel laserGains() {
  EyeLaserUpgradePerLevel g;
  g.rotateSpeed = {0.25f, 0.25f};  // equal ends: the gain is exact
  g.damageMin = {2, 2};
  g.damageMax = {3, 3};
  g.burnProbability = {0.25f, 0.25f};
  g.burnDamage = {0.25f, 0.25f};
  g.burnRadius = {0.25f, 0.25f};
  g.lengthLimit = {0.25f, 0.25f};
  return g;
}

// The gains run from 1 to 7 in the numeric order of BodyUpgradeType, so the expected gain can be
// computed as the type's number plus one. Changing a gain here, or the order of the enumeration,
// breaks that sum.
BodyUpgradePerLevel bodyGains() {
  BodyUpgradePerLevel g;
  g.impactDamage = {1, 1};
  g.health = {2, 2};
  g.damageToHealthRatio = {3, 3};
  g.naturalBloodLossSpeed = {4, 4};
  g.lightCoinAbsorbRadius = {5, 5};
  g.speed = {6, 6};
  g.acceleration = {7, 7};
  return g;
}

// Ties an upgrade type to the level and the value it must move. Damage cannot be listed this way
// because its value is a ValueRange, not a float.
struct LaserStat {
  EyeLaserUpgradeType type;
  std::int32_t EyeLaserInfo::*level;
  float EyeLaserInfo::*value;
};

const LaserStat kLaserStats[] = {
    {EyeLaserUpgradeType::RotateSpeed, &EyeLaserInfo::rotateSpeedLevel, &EyeLaserInfo::rotateSpeed},
    {EyeLaserUpgradeType::BurnProbability, &EyeLaserInfo::burnProbabilityLevel, &EyeLaserInfo::burnProbability},
    {EyeLaserUpgradeType::BurnDamage, &EyeLaserInfo::burnDamageLevel, &EyeLaserInfo::burnDamage},
    {EyeLaserUpgradeType::BurnRadius, &EyeLaserInfo::burnRadiusLevel, &EyeLaserInfo::burnRadius},
    {EyeLaserUpgradeType::LengthLimit, &EyeLaserInfo::lengthLimitLevel, &EyeLaserInfo::lengthLimit},
};

struct BodyStat {
  BodyUpgradeType type;
  std::int32_t BodyInfo::*level;
  float BodyInfo::*value;
};

// The order of the rows does not matter, since the expected gain comes from the type's number and
// not from the position here.
const BodyStat kBodyStats[] = {
    {BodyUpgradeType::ImpactDamage, &BodyInfo::impactDamageLevel, &BodyInfo::impactDamage},
    {BodyUpgradeType::Health, &BodyInfo::healthLevel, &BodyInfo::health},
    {BodyUpgradeType::DamageToHealthRatio, &BodyInfo::damageToHealthRatioLevel, &BodyInfo::damageToHealthRatio},
    {BodyUpgradeType::NaturalBloodLossSpeed, &BodyInfo::naturalBloodLossSpeedLevel, &BodyInfo::naturalBloodLossSpeed},
    {BodyUpgradeType::LightCoinAbsorbRadius, &BodyInfo::lightCoinAbsorbRadiusLevel, &BodyInfo::lightCoinAbsorbRadius},
    {BodyUpgradeType::Speed, &BodyInfo::speedLevel, &BodyInfo::speed},
    {BodyUpgradeType::Acceleration, &BodyInfo::accelerationLevel, &BodyInfo::acceleration},
};

// Level before, the maximum, whether the level-up happens.
struct LimitCase {
  std::int32_t level;
  std::int32_t maxLevel;
  bool raises;
};
// Whether anything was drawn from the world's source since it was seeded with 5.
bool drewSinceSeeded(platform::World& world) {
  // A fresh source stands before its first draw, so equal bits mean the world's source still
  // stands there too. The check itself takes a draw from the world, so ask only once per seeding,
  // after the upgrades.
  platform::Random fresh(5);
  return world.random().nextBits() != fresh.nextBits();
}

// Besides the plain cases, a level already past the maximum (12 of 10) stays as it is, and a
// maximum of zero or below blocks any raise. The last two rows reach the int32 limit: 2147483646
// may still go up by one, 2147483647 may not.
const LimitCase kLimitCases[] = {{0, 10, true}, {9, 10, true},  {10, 10, false}, {12, 10, false},
                                 {0, 0, false}, {3, -1, false}, {2147483646, 2147483647, true},
                                 {2147483647, 2147483647, false}};

}  // namespace

TEST(LevelUps, EveryLaserStatAtBelowAndAboveTheMaximum) {
  const EyeLaserUpgradePerLevel gains = laserGains();
  for (const LaserStat& stat : kLaserStats) {
    for (const LimitCase& c : kLimitCases) {
      SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(stat.type) << " level " << c.level << " max "
                                        << c.maxLevel);
      platform::World world;
      world.random().setSeed(5);
      EyeLaserInfo info;
      info.*stat.level = c.level;
      info.*stat.value = 10.0f;
      EyeLaserInfo before = info;
      info.UpgradeEyeLaser(stat.type, c.maxLevel, gains);
      EyeLaserInfo want = before;
      if (c.raises) {
        // The sum is made only for raising cases, so the row that starts at 2147483647 does not
        // overflow here.
        want.*stat.level = c.level + 1;
        want.*stat.value = 10.25f;
      }
      // Comparing whole records also catches an upgrade that touches a stat other than the chosen
      // one.
      EXPECT_EQ(info, want);
      EXPECT_EQ(drewSinceSeeded(world), c.raises);
    }
  }
}

TEST(LevelUps, DamageRaisesOneLevelAndBothEndsLowFirst) {
  const EyeLaserUpgradePerLevel gains = laserGains();
  for (const LimitCase& c : kLimitCases) {
    platform::World world;
    world.random().setSeed(5);
    EyeLaserInfo info;
    info.damageLevel = c.level;
    info.damage = {8.0f, 1.0f};  // reversed ends stay reversed
    info.UpgradeEyeLaser(EyeLaserUpgradeType::Damage, c.maxLevel, gains);
    if (c.raises) {
      EXPECT_EQ(info.damageLevel, c.level + 1);
      // The low end takes the damageMin gain, 8 + 2 = 10, and the high end the damageMax gain, 1 +
      // 3 = 4. Sorting the ends first would give 3 and 11 instead.
      EXPECT_EQ(info.damage, ValueRange(10.0f, 4.0f));
    } else {
      EXPECT_EQ(info.damageLevel, c.level);
      EXPECT_EQ(info.damage, ValueRange(8.0f, 1.0f));
    }
    EXPECT_EQ(drewSinceSeeded(world), c.raises);
  }
}

TEST(LevelUps, EveryBodyStatAtBelowAndAboveTheMaximum) {
  const BodyUpgradePerLevel gains = bodyGains();  // equal ends: the gain is exact
  for (const BodyStat& stat : kBodyStats) {
    for (const LimitCase& c : kLimitCases) {
      BodyInfo info;
      info.*stat.level = c.level;
      info.*stat.value = 1.0f;
      BodyInfo want = info;
      info.UpgradeBody(stat.type, c.maxLevel, gains);
      if (c.raises) {
        want.*stat.level = c.level + 1;
        // For Health, number 1, the gain is 2 and the value goes from 1 to 3.
        want.*stat.value = 1.0f + static_cast<float>(static_cast<int>(stat.type) + 1);
      }
      EXPECT_EQ(info, want) << "type " << static_cast<int>(stat.type) << " level " << c.level;
    }
  }
}

TEST(LevelUps, AllZeroGainRaisesTheLevelOnly) {
  EyeLaserInfo laser;
  laser.lengthLimit = 30.0f;
  laser.UpgradeEyeLaser(EyeLaserUpgradeType::LengthLimit, 10, EyeLaserUpgradePerLevel{});
  EXPECT_EQ(laser.lengthLimitLevel, 1);
  EXPECT_EQ(laser.lengthLimit, 30.0f);
  BodyInfo body;
  body.health = 100.0f;
  body.UpgradeBody(BodyUpgradeType::Health, 10, BodyUpgradePerLevel{});
  EXPECT_EQ(body.healthLevel, 1);
  EXPECT_EQ(body.health, 100.0f);
}

TEST(LevelUps, TypesOutsideTheEnumerationChangeNothing) {
  platform::World world;
  world.random().setSeed(5);
  // There are six laser types and seven body types, so 6 is tried only on the laser; for a body it
  // is Acceleration.
  for (int raw : {-1, 6, 7, 1000}) {
    EyeLaserInfo laser;
    laser.UpgradeEyeLaser(static_cast<EyeLaserUpgradeType>(raw), 10, laserGains());
    EXPECT_EQ(laser, EyeLaserInfo{});
  }
  for (int raw : {-1, 7, 1000}) {
    BodyInfo body;
    body.UpgradeBody(static_cast<BodyUpgradeType>(raw), 10, bodyGains());
    EXPECT_EQ(body, BodyInfo{});
  }
  // One check covers both loops, since a draw by any of the calls would have moved the source on.
  EXPECT_FALSE(drewSinceSeeded(world));
}

TEST(LevelUps, RaisingABodyCopyLeavesTheOriginal) {
  PlayerEquipment equipment;
  // The equipment holds its body by value, so this is a separate record. The lasers are held by
  // shared pointer, and copying one of those pointers would still reach the same record.
  BodyInfo copy = equipment.body;
  copy.UpgradeBody(BodyUpgradeType::Speed, 10, bodyGains());
  EXPECT_EQ(copy.speedLevel, 1);
  EXPECT_EQ(equipment.body.speedLevel, 0);
}
