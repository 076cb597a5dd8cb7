// The designer's definition of a body: one range per rolled value.
#pragma once

#include <string>

#include "game/progression/player_equipment.h"
#include "game/progression/value_range.h"

namespace DefaultNamespace::SO {

class Body {
 public:
  std::string bodyName;
  ValueRange impactDamage;
  ValueRange health;
  ValueRange damageToHealthRatio;
  ValueRange naturalBloodLossSpeed;
  ValueRange lightCoinAbsorbRadius;
  ValueRange moveSpeed;
  ValueRange acceleration;

  std::string definitionKey;
  const std::string& key() const { return definitionKey; }

  // A new body value of this definition, every level 0, seven draws in field order.
  BodyInfo GetBodyInfo() const;
};

}  // namespace DefaultNamespace::SO
