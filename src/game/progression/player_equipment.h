// Owned equipment: laser records (shared objects), body records (values) and what is equipped.
#pragma once

#include <cstdint>
#include <memory>

#include "game/progression/definition_refs.h"
#include "game/progression/upgrade_gains.h"
#include "game/progression/value_range.h"
#include "platform/core/field_visitor.h"

namespace DefaultNamespace {

struct PlayerEquipment {
  enum class EquipmentType : std::int32_t { EyeLaser = 0, Body = 1 };
  enum class CurrentEquipment : std::int32_t { LeftEyeLaser = 0, RightEyeLaser = 1, Body = 2 };

  // One owned eye laser. Held through std::shared_ptr: the equipped slot, the inventory, the menu
  // rows and the gacha results share the same object.
  struct EyeLaserInfo {
    enum class EyeLaserUpgradeType : std::int32_t {
      RotateSpeed = 0, Damage = 1, BurnProbability = 2, BurnDamage = 3, BurnRadius = 4, LengthLimit = 5
    };

    EyeLaserRef laserSo{};
    std::int32_t rotateSpeedLevel = 0;
    float rotateSpeed = 0.0f;
    std::int32_t damageLevel = 0;
    ValueRange damage;
    std::int32_t burnProbabilityLevel = 0;
    float burnProbability = 0.0f;
    std::int32_t burnDamageLevel = 0;
    float burnDamage = 0.0f;
    std::int32_t burnRadiusLevel = 0;
    float burnRadius = 0.0f;
    std::int32_t lengthLimitLevel = 0;
    float lengthLimit = 0.0f;

    // Field-by-field equality (not identity).
    bool operator==(const EyeLaserInfo&) const = default;

    // Raises one stat by a level unless it stands at maxUpgradeLevel or above; the value grows by
    // a draw from the stat's gain. The caller passes the tuning (the game-flow object holds it).
    void UpgradeEyeLaser(EyeLaserUpgradeType upgradeType, std::int32_t maxUpgradeLevel,
                         const EyeLaserUpgradePerLevel& gains);

    // The save file's keys, and the fields of scene data and the inspector.
    void declareFields(platform::FieldVisitor& v);
  };

  // One owned body: a plain value, copied at every assignment.
  struct BodyInfo {
    enum class BodyUpgradeType : std::int32_t {
      ImpactDamage = 0, Health = 1, DamageToHealthRatio = 2, NaturalBloodLossSpeed = 3,
      LightCoinAbsorbRadius = 4, Speed = 5, Acceleration = 6
    };

    BodyRef bodySo{};
    std::int32_t impactDamageLevel = 0;
    float impactDamage = 0.0f;
    std::int32_t healthLevel = 0;
    float health = 0.0f;
    std::int32_t damageToHealthRatioLevel = 0;
    float damageToHealthRatio = 0.0f;
    std::int32_t naturalBloodLossSpeedLevel = 0;
    float naturalBloodLossSpeed = 0.0f;
    std::int32_t lightCoinAbsorbRadiusLevel = 0;
    float lightCoinAbsorbRadius = 0.0f;
    std::int32_t speedLevel = 0;
    float speed = 0.0f;
    std::int32_t accelerationLevel = 0;
    float acceleration = 0.0f;

    bool operator==(const BodyInfo&) const = default;

    // Raises one stat of this value by a level, under the same rule as a laser's; a copy must be
    // stored back by its caller.
    void UpgradeBody(BodyUpgradeType upgradeType, std::int32_t maxUpgradeLevel, const BodyUpgradePerLevel& gains);

    void declareFields(platform::FieldVisitor& v);
  };

  std::shared_ptr<EyeLaserInfo> leftEyeLaser;
  std::shared_ptr<EyeLaserInfo> rightEyeLaser;
  BodyInfo body;

  void declareFields(platform::FieldVisitor& v) {
    v.field("leftEyeLaser", leftEyeLaser);
    v.field("rightEyeLaser", rightEyeLaser);
    v.field("body", body);
  }
};

using EyeLaserInfo = PlayerEquipment::EyeLaserInfo;
using BodyInfo = PlayerEquipment::BodyInfo;
using EyeLaserUpgradeType = EyeLaserInfo::EyeLaserUpgradeType;
using BodyUpgradeType = BodyInfo::BodyUpgradeType;

}  // namespace DefaultNamespace
