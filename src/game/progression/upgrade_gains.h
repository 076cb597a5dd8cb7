// The random gain that one level adds to each equipment stat (held by the game-flow object).
// The fields' names and order come from the stat tables (equipment_stats.h).
#pragma once

#include "game/progression/value_range.h"
#include "platform/core/field_visitor.h"

namespace DefaultNamespace {

struct EyeLaserUpgradePerLevel {
  ValueRange rotateSpeed;
  ValueRange damageMin;
  ValueRange damageMax;
  ValueRange burnProbability;
  ValueRange burnDamage;
  ValueRange burnRadius;
  ValueRange lengthLimit;

  void declareFields(platform::FieldVisitor& v);
};

struct BodyUpgradePerLevel {
  ValueRange impactDamage;
  ValueRange health;
  ValueRange damageToHealthRatio;
  ValueRange naturalBloodLossSpeed;
  ValueRange lightCoinAbsorbRadius;
  ValueRange speed;
  ValueRange acceleration;

  void declareFields(platform::FieldVisitor& v);
};

}  // namespace DefaultNamespace
