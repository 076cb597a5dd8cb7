/*
 * Raises one stat of an equipment record by a single level, in place. A switch on the upgrade type
 * picks the level, value and gain that belong together; the level is tested and raised first, and
 * only a raised level leads to a random draw added to the value. Nothing is returned, so a caller
 * learns whether a level was gained by comparing the record before and after.
 */
#include "game/progression/level_ups.h"

namespace DefaultNamespace {
namespace {

// The level is tested against the maximum of the moment: a level above a lowered maximum stays.
bool takeLevel(std::int32_t& level, std::int32_t maxLevel) {
  if (level >= maxLevel) return false;
  ++level;  // level < maxLevel <= INT32_MAX, so this cannot overflow
  return true;
}

// With level 9 and maxLevel 10 the level becomes 10 and one draw is added; the next call finds 10
// >= 10, draws nothing and changes nothing.
void raise(std::int32_t& level, float& value, const ValueRange& gain, std::int32_t maxLevel) {
  if (takeLevel(level, maxLevel)) value += gain.GetRandomValue();
}

}  // namespace

void raiseEyeLaserStat(EyeLaserInfo& info, EyeLaserUpgradeType type, std::int32_t maxLevel,
                       const EyeLaserUpgradePerLevel& gains) {
  using T = EyeLaserUpgradeType;
  switch (type) {
    case T::RotateSpeed: raise(info.rotateSpeedLevel, info.rotateSpeed, gains.rotateSpeed, maxLevel); return;
    case T::Damage:
      // One level for both ends; the low end draws first and the ends are not reordered.
      if (takeLevel(info.damageLevel, maxLevel)) {
        // Both ends grow under the one level taken above. Two calls of raise() would take two
        // levels, and from level 9 of 10 the second would be turned down, leaving the high end
        // behind.
        info.damage.min += gains.damageMin.GetRandomValue();
        info.damage.max += gains.damageMax.GetRandomValue();
      }
      return;
    case T::BurnProbability:
      raise(info.burnProbabilityLevel, info.burnProbability, gains.burnProbability, maxLevel);
      return;
    case T::BurnDamage: raise(info.burnDamageLevel, info.burnDamage, gains.burnDamage, maxLevel); return;
    case T::BurnRadius: raise(info.burnRadiusLevel, info.burnRadius, gains.burnRadius, maxLevel); return;
    case T::LengthLimit: raise(info.lengthLimitLevel, info.lengthLimit, gains.lengthLimit, maxLevel); return;
  }
}

void raiseBodyStat(BodyInfo& info, BodyUpgradeType type, std::int32_t maxLevel, const BodyUpgradePerLevel& gains) {
  using T = BodyUpgradeType;
  // The stats share the same parameter types, so a level paired with another stat's value or gain
  // would still compile.
  switch (type) {
    case T::ImpactDamage: raise(info.impactDamageLevel, info.impactDamage, gains.impactDamage, maxLevel); return;
    case T::Health: raise(info.healthLevel, info.health, gains.health, maxLevel); return;
    case T::DamageToHealthRatio:
      raise(info.damageToHealthRatioLevel, info.damageToHealthRatio, gains.damageToHealthRatio, maxLevel);
      return;
    case T::NaturalBloodLossSpeed:
      raise(info.naturalBloodLossSpeedLevel, info.naturalBloodLossSpeed, gains.naturalBloodLossSpeed, maxLevel);
      return;
    case T::LightCoinAbsorbRadius:
      raise(info.lightCoinAbsorbRadiusLevel, info.lightCoinAbsorbRadius, gains.lightCoinAbsorbRadius, maxLevel);
      return;
    case T::Speed: raise(info.speedLevel, info.speed, gains.speed, maxLevel); return;
    case T::Acceleration: raise(info.accelerationLevel, info.acceleration, gains.acceleration, maxLevel); return;
  }
}

}  // namespace DefaultNamespace
