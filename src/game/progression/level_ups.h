// The level-up rule of equipment stats, apart from where the maximum and the gains come from.
#pragma once

#include <cstdint>

#include "game/progression/player_equipment.h"
#include "game/progression/upgrade_gains.h"

namespace DefaultNamespace {

// Below maxLevel the stat's level rises by one and then its value grows by a draw from its gain
// (Damage: the low end, then the high end). At or above maxLevel, or for a type outside the
// enumeration, nothing changes.
void raiseEyeLaserStat(EyeLaserInfo& info, EyeLaserUpgradeType type, std::int32_t maxLevel,
                       const EyeLaserUpgradePerLevel& gains);
void raiseBodyStat(BodyInfo& info, BodyUpgradeType type, std::int32_t maxLevel, const BodyUpgradePerLevel& gains);

}  // namespace DefaultNamespace
