// The designer's definition of an eye laser: one range per rolled value.
#pragma once

#include <memory>
#include <string>

#include "game/progression/player_equipment.h"
#include "game/progression/value_range.h"
#include "platform/core/definition.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"

namespace DefaultNamespace::SO {

class EyeLaser : public platform::DefinitionOf<EyeLaser>, public std::enable_shared_from_this<EyeLaser> {
 public:
  std::string laserName;
  platform::Ref<platform::SceneObject> lightTemplate;   // part of the authored laser; unused by the game
  platform::Ref<platform::SceneObject> effectTemplate;  // likewise
  ValueRange rotateSpeed;
  ValueRange damageMin;
  ValueRange damageMax;
  ValueRange burnProbability;
  ValueRange burnDamage;
  ValueRange burnRadius;
  ValueRange lengthLimit;

  void declareFields(platform::FieldVisitor& v) override;

  // A new record of this laser, every level 0, seven draws in field order. Its laserSo names
  // this definition when the definition is held by a shared pointer (as the registry holds it).
  std::shared_ptr<EyeLaserInfo> GetEyeLaserInfo() const;
};

}  // namespace DefaultNamespace::SO
