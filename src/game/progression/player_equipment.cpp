/*
 * Levels up and declares the fields of laser and body records through shared stat helpers, each
 * given the stat table of its record kind.
 */
#include "game/progression/player_equipment.h"

#include "game/progression/equipment_stats.h"

namespace DefaultNamespace {

void PlayerEquipment::EyeLaserInfo::UpgradeEyeLaser(EyeLaserUpgradeType upgradeType, std::int32_t maxUpgradeLevel,
                                                     const EyeLaserUpgradePerLevel& gains) {
  // The enumeration is 32 bits wide, so the cast to 64 bits keeps every value.
  raiseStat(eyeLaserStats(), *this, static_cast<std::int64_t>(upgradeType), maxUpgradeLevel, gains);
}

void PlayerEquipment::BodyInfo::UpgradeBody(BodyUpgradeType upgradeType, std::int32_t maxUpgradeLevel,
                                            const BodyUpgradePerLevel& gains) {
  raiseStat(bodyStats(), *this, static_cast<std::int64_t>(upgradeType), maxUpgradeLevel, gains);
}

void PlayerEquipment::EyeLaserInfo::declareFields(platform::FieldVisitor& v) {
  // The definition reference is declared on its own, ahead of the levels and values.
  v.field("laserSo", laserSo);
  declareStatFields(eyeLaserStats(), v, *this);
}

void PlayerEquipment::BodyInfo::declareFields(platform::FieldVisitor& v) {
  v.field("bodySo", bodySo);
  declareStatFields(bodyStats(), v, *this);
}

}  // namespace DefaultNamespace
