// The stats of the two equipment records, in field order. A row's index is the value of its
// upgrade type, so the tables' order is also the order of the enumerations.
#pragma once

#include <span>

#include "game/progression/player_equipment.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/stat_table.h"
#include "game/progression/upgrade_gains.h"

namespace DefaultNamespace {

using EyeLaserStat = StatRow<EyeLaserInfo, EyeLaserUpgradePerLevel, SO::EyeLaser>;
using BodyStat = StatRow<BodyInfo, BodyUpgradePerLevel, SO::Body>;

std::span<const EyeLaserStat> eyeLaserStats();
std::span<const BodyStat> bodyStats();

}  // namespace DefaultNamespace
