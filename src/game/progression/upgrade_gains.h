// The random gain that one level adds to each equipment stat (held by the game-flow object).
#pragma once

#include "game/progression/value_range.h"

namespace DefaultNamespace {

struct EyeLaserUpgradePerLevel {
  ValueRange rotateSpeed;
  ValueRange damageMin;
  ValueRange damageMax;
  ValueRange burnProbability;
  ValueRange burnDamage;
  ValueRange burnRadius;
  ValueRange lengthLimit;
};

struct BodyUpgradePerLevel {
  ValueRange impactDamage;
  ValueRange health;
  ValueRange damageToHealthRatio;
  ValueRange naturalBloodLossSpeed;
  ValueRange lightCoinAbsorbRadius;
  ValueRange speed;
  ValueRange acceleration;
};

}  // namespace DefaultNamespace
