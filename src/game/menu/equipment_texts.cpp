/*
 * Turns laser and body stats into the display texts, levels, prices and progress values of the
 * equipment menus. The functions keep no state and work only from their arguments. For a single
 * upgrade type, the stat text and stat level functions pick the matching field, while the card
 * functions join the stats into one block of lines. Costs stay floats through UpgradeCost and
 * PriceLabel, and CoinsForCost turns them into whole coins.
 */
#include "game/menu/equipment_texts.h"

#include <cmath>
#include <limits>

#include "game/progression/so/eye_laser.h"
#include "platform/core/number_text.h"

namespace DefaultNamespace::EquipmentTexts {

using platform::text::fixed2;

std::optional<std::string> LaserStatText(const EyeLaserInfo& l, EyeLaserUpgradeType type) {
  switch (type) {
    case EyeLaserUpgradeType::RotateSpeed: return "激光转向速度: " + fixed2(l.rotateSpeed);
    case EyeLaserUpgradeType::Damage: return "伤害: " + fixed2(l.damage.min) + "-" + fixed2(l.damage.max);
    case EyeLaserUpgradeType::BurnProbability: return "点燃概率: " + fixed2(l.burnProbability) + "%";
    case EyeLaserUpgradeType::BurnDamage: return "点燃伤害: " + fixed2(l.burnDamage);
    case EyeLaserUpgradeType::BurnRadius: return "点燃范围: " + fixed2(l.burnRadius);
    case EyeLaserUpgradeType::LengthLimit: return "激光最长长度: " + fixed2(l.lengthLimit);
  }
  // Reached only by a value that matches no enumerator; the empty optional lets a caller tell "no
  // text" from an empty text.
  return std::nullopt;
}

std::optional<std::string> BodyStatText(const BodyInfo& b, BodyUpgradeType type) {
  switch (type) {
    case BodyUpgradeType::ImpactDamage: return "撞击伤害: " + fixed2(b.impactDamage);
    case BodyUpgradeType::Health: return "生命值: " + fixed2(b.health);
    case BodyUpgradeType::DamageToHealthRatio: return "伤害转生命值比例: " + fixed2(b.damageToHealthRatio);
    case BodyUpgradeType::NaturalBloodLossSpeed: return "自然流血速度: " + fixed2(b.naturalBloodLossSpeed);
    case BodyUpgradeType::LightCoinAbsorbRadius: return "光币吸收范围: " + fixed2(b.lightCoinAbsorbRadius);
    case BodyUpgradeType::Speed: return "移动速度: " + fixed2(b.speed);
    case BodyUpgradeType::Acceleration: break;  // no row
  }
  return std::nullopt;
}

std::int32_t LaserStatLevel(const EyeLaserInfo& l, EyeLaserUpgradeType type) {
  switch (type) {
    case EyeLaserUpgradeType::RotateSpeed: return l.rotateSpeedLevel;
    case EyeLaserUpgradeType::Damage: return l.damageLevel;
    case EyeLaserUpgradeType::BurnProbability: return l.burnProbabilityLevel;
    case EyeLaserUpgradeType::BurnDamage: return l.burnDamageLevel;
    case EyeLaserUpgradeType::BurnRadius: return l.burnRadiusLevel;
    case EyeLaserUpgradeType::LengthLimit: return l.lengthLimitLevel;
  }
  // An unmatched type yields 0, which a caller cannot tell apart from a real level of 0.
  return 0;
}

std::int32_t BodyStatLevel(const BodyInfo& b, BodyUpgradeType type) {
  switch (type) {
    case BodyUpgradeType::ImpactDamage: return b.impactDamageLevel;
    case BodyUpgradeType::Health: return b.healthLevel;
    case BodyUpgradeType::DamageToHealthRatio: return b.damageToHealthRatioLevel;
    case BodyUpgradeType::NaturalBloodLossSpeed: return b.naturalBloodLossSpeedLevel;
    case BodyUpgradeType::LightCoinAbsorbRadius: return b.lightCoinAbsorbRadiusLevel;
    case BodyUpgradeType::Speed: return b.speedLevel;
    case BodyUpgradeType::Acceleration: break;
  }
  return 0;
}

std::string LaserCardText(const EyeLaserInfo& l) {
  return "伤害: " + fixed2(l.damage.min) + "-" + fixed2(l.damage.max) + "\n" +
         "点燃概率: " + fixed2(l.burnProbability) + "%\n" +
         "点燃伤害: " + fixed2(l.burnDamage) + "\n" +
         "点燃范围: " + fixed2(l.burnRadius) + "\n" +
         "激光转向速度: " + fixed2(l.rotateSpeed) + "\n" +
         "激光最长长度: " + fixed2(l.lengthLimit);
}

// Includes acceleration, for which BodyStatText gives no text, so the card has one line more than
// there are body stat texts.
std::string BodyCardText(const BodyInfo& b) {
  return "生命值: " + fixed2(b.health) + "\n" +
         "撞击伤害: " + fixed2(b.impactDamage) + "\n" +
         "伤害转生命值比例: " + fixed2(b.damageToHealthRatio) + "\n" +
         "自然流血速度: " + fixed2(b.naturalBloodLossSpeed) + "\n" +
         "光币吸收范围: " + fixed2(b.lightCoinAbsorbRadius) + "\n" +
         "移动速度: " + fixed2(b.speed) + "\n" +
         "加速度: " + fixed2(b.acceleration);
}

// Gives an empty string both for a null laser and for one without a laserSo, so callers need no
// check of their own.
std::string LaserName(const EyeLaserInfo* laser) {
  return laser && laser->laserSo ? laser->laserSo->laserName : std::string();
}

// Grows linearly with the level: a base of 100 and 50 per level give 250 at level 3, and level 0
// costs just the base.
float UpgradeCost(float baseCost, float costPerLevel, std::int32_t level) {
  return baseCost + costPerLevel * static_cast<float>(level);
}

std::int32_t CoinsForCost(float cost) {
  // NaN must be caught first: it fails both range comparisons below and would reach the cast,
  // which is undefined for it.
  if (std::isnan(cost)) return 0;
  constexpr float kTop = 2147483520.0f;  // the largest float below 2^31
  // Floats just below 2^31 are 128 apart, so this limit is 2^31 - 128. From there on the result is
  // the largest int32, and the cast only sees values it can represent.
  if (cost >= kTop) return std::numeric_limits<std::int32_t>::max();
  if (cost <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  // The cast drops the fraction toward zero, so 99.9 becomes 99 and -1.5 becomes -1.
  return static_cast<std::int32_t>(cost);
}

std::string PriceLabel(float cost) { return "升级 Cost:" + platform::text::general(cost); }

float LevelProgress(std::int32_t level, std::int32_t maxLevel) {
  // A stat with no levels to gain counts as complete, which also keeps zero out of the divisor.
  if (maxLevel <= 0) return 1.0f;
  // Converting before dividing keeps the fraction: level 3 of 4 gives 0.75, where integer division
  // would give 0.
  return static_cast<float>(level) / static_cast<float>(maxLevel);
}

}  // namespace DefaultNamespace::EquipmentTexts
