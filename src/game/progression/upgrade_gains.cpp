/*
 * Declares both gain structs' fields by walking their stat tables, so a range without a row stays
 * undeclared.
 */
#include "game/progression/upgrade_gains.h"

#include "game/progression/equipment_stats.h"

namespace DefaultNamespace {

void EyeLaserUpgradePerLevel::declareFields(platform::FieldVisitor& v) { declareGainFields(eyeLaserStats(), v, *this); }

void BodyUpgradePerLevel::declareFields(platform::FieldVisitor& v) { declareGainFields(bodyStats(), v, *this); }

}  // namespace DefaultNamespace
