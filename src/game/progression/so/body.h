// The designer's definition of a body: one range per rolled value.
#pragma once

#include <memory>
#include <string>

#include "game/progression/player_equipment.h"
#include "game/progression/value_range.h"
#include "platform/core/definition.h"

namespace DefaultNamespace::SO {

class Body : public platform::DefinitionOf<Body>, public std::enable_shared_from_this<Body> {
 public:
  std::string bodyName;
  ValueRange impactDamage;
  ValueRange health;
  ValueRange damageToHealthRatio;
  ValueRange naturalBloodLossSpeed;
  ValueRange lightCoinAbsorbRadius;
  ValueRange moveSpeed;
  ValueRange acceleration;

  void declareFields(platform::FieldVisitor& v) override;

  // A new body value of this definition, every level 0, seven draws in field order.
  BodyInfo GetBodyInfo() const;
};

}  // namespace DefaultNamespace::SO
