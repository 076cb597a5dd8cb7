/*
 * Describes each upgradable stat of lasers and bodies as one table row, so that code can walk the
 * stats instead of naming each one. A row ties together the record's level and value, the gain per
 * level and the definition's matching member, along with their names. The tables are built at
 * compile time and handed out as read-only views.
 */
#include "game/progression/equipment_stats.h"

#include <iterator>

namespace DefaultNamespace {
namespace {

using L = EyeLaserInfo;
using LG = EyeLaserUpgradePerLevel;
using LD = SO::EyeLaser;
using B = BodyInfo;
using BG = BodyUpgradePerLevel;
using BD = SO::Body;

// The position of a row is the value of its upgrade type, so damage at index 1 must match the
// second enumerator. Damage differs from the others: it has one level and one value, but separate
// gains and definition members for its lower and upper bound.
constexpr EyeLaserStat kEyeLaserStats[] = {
    oneValueStat("rotateSpeedLevel", &L::rotateSpeedLevel, "rotateSpeed", &L::rotateSpeed, &LG::rotateSpeed,
                 &LD::rotateSpeed),
    rangeStat<L, LG, LD>("damageLevel", &L::damageLevel, "damage", &L::damage,
                         {"damageMin", &LG::damageMin, "damageMin", &LD::damageMin},
                         {"damageMax", &LG::damageMax, "damageMax", &LD::damageMax}),
    oneValueStat("burnProbabilityLevel", &L::burnProbabilityLevel, "burnProbability", &L::burnProbability,
                 &LG::burnProbability, &LD::burnProbability),
    oneValueStat("burnDamageLevel", &L::burnDamageLevel, "burnDamage", &L::burnDamage, &LG::burnDamage,
                 &LD::burnDamage),
    oneValueStat("burnRadiusLevel", &L::burnRadiusLevel, "burnRadius", &L::burnRadius, &LG::burnRadius,
                 &LD::burnRadius),
    oneValueStat("lengthLimitLevel", &L::lengthLimitLevel, "lengthLimit", &L::lengthLimit, &LG::lengthLimit,
                 &LD::lengthLimit),
};

// This order is that of the enumeration, not of the menu, which lists health first although it has
// index 1 here.
constexpr BodyStat kBodyStats[] = {
    oneValueStat("impactDamageLevel", &B::impactDamageLevel, "impactDamage", &B::impactDamage, &BG::impactDamage,
                 &BD::impactDamage),
    oneValueStat("healthLevel", &B::healthLevel, "health", &B::health, &BG::health, &BD::health),
    oneValueStat("damageToHealthRatioLevel", &B::damageToHealthRatioLevel, "damageToHealthRatio",
                 &B::damageToHealthRatio, &BG::damageToHealthRatio, &BD::damageToHealthRatio),
    oneValueStat("naturalBloodLossSpeedLevel", &B::naturalBloodLossSpeedLevel, "naturalBloodLossSpeed",
                 &B::naturalBloodLossSpeed, &BG::naturalBloodLossSpeed, &BD::naturalBloodLossSpeed),
    oneValueStat("lightCoinAbsorbRadiusLevel", &B::lightCoinAbsorbRadiusLevel, "lightCoinAbsorbRadius",
                 &B::lightCoinAbsorbRadius, &BG::lightCoinAbsorbRadius, &BD::lightCoinAbsorbRadius),
    // The definition calls the speed range moveSpeed.
    oneValueStat("speedLevel", &B::speedLevel, "speed", &B::speed, &BG::speed, &BD::moveSpeed, "moveSpeed"),
    oneValueStat("accelerationLevel", &B::accelerationLevel, "acceleration", &B::acceleration, &BG::acceleration,
                 &BD::acceleration),
};

// A row added without an enumerator, or the reverse, stops the build: six laser rows must equal
// LengthLimit (5) + 1. Only the count is compared, so two swapped rows would still compile.
static_assert(std::size(kEyeLaserStats) == static_cast<std::size_t>(EyeLaserUpgradeType::LengthLimit) + 1);
static_assert(std::size(kBodyStats) == static_cast<std::size_t>(BodyUpgradeType::Acceleration) + 1);

}  // namespace

// The view refers to an array with static storage, so callers may keep it for the whole run.
std::span<const EyeLaserStat> eyeLaserStats() { return kEyeLaserStats; }
std::span<const BodyStat> bodyStats() { return kBodyStats; }

}  // namespace DefaultNamespace
