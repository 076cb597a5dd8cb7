// The random gain that one level adds to each equipment stat (held by the game-flow object).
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

  void declareFields(platform::FieldVisitor& v) {
    v.field("rotateSpeed", rotateSpeed);
    v.field("damageMin", damageMin);
    v.field("damageMax", damageMax);
    v.field("burnProbability", burnProbability);
    v.field("burnDamage", burnDamage);
    v.field("burnRadius", burnRadius);
    v.field("lengthLimit", lengthLimit);
  }
};

struct BodyUpgradePerLevel {
  ValueRange impactDamage;
  ValueRange health;
  ValueRange damageToHealthRatio;
  ValueRange naturalBloodLossSpeed;
  ValueRange lightCoinAbsorbRadius;
  ValueRange speed;
  ValueRange acceleration;

  void declareFields(platform::FieldVisitor& v) {
    v.field("impactDamage", impactDamage);
    v.field("health", health);
    v.field("damageToHealthRatio", damageToHealthRatio);
    v.field("naturalBloodLossSpeed", naturalBloodLossSpeed);
    v.field("lightCoinAbsorbRadius", lightCoinAbsorbRadius);
    v.field("speed", speed);
    v.field("acceleration", acceleration);
  }
};

}  // namespace DefaultNamespace
