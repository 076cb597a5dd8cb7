// The designer's definition of an eye laser: one range per rolled value.
#pragma once

#include <memory>
#include <string>

#include "game/progression/player_equipment.h"
#include "game/progression/value_range.h"

namespace DefaultNamespace::SO {

class EyeLaser {
 public:
  std::string laserName;
  ValueRange rotateSpeed;
  ValueRange damageMin;
  ValueRange damageMax;
  ValueRange burnProbability;
  ValueRange burnDamage;
  ValueRange burnRadius;
  ValueRange lengthLimit;

  // Stable name of the definition, stored by the save file.
  std::string definitionKey;
  const std::string& key() const { return definitionKey; }

  // A new record of this laser, every level 0, seven draws in field order.
  std::shared_ptr<EyeLaserInfo> GetEyeLaserInfo() const;
};

}  // namespace DefaultNamespace::SO
