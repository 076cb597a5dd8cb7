#include "game/progression/so/eye_laser.h"

namespace DefaultNamespace::SO {

void EyeLaser::declareFields(platform::FieldVisitor& v) {
  v.field("laserName", laserName);
  v.field("lightTemplate", lightTemplate);
  v.field("effectTemplate", effectTemplate);
  v.field("rotateSpeed", rotateSpeed);
  v.field("damageMin", damageMin);
  v.field("damageMax", damageMax);
  v.field("burnProbability", burnProbability);
  v.field("burnDamage", burnDamage);
  v.field("burnRadius", burnRadius);
  v.field("lengthLimit", lengthLimit);
}

std::shared_ptr<EyeLaserInfo> EyeLaser::GetEyeLaserInfo() const {
  auto info = std::make_shared<EyeLaserInfo>();
  info->laserSo = EyeLaserRef(std::const_pointer_cast<EyeLaser>(weak_from_this().lock()));
  // One statement per draw: the order of the draws is part of the contract.
  info->rotateSpeed = rotateSpeed.GetRandomValue();
  info->damage.min = damageMin.GetRandomValue();
  info->damage.max = damageMax.GetRandomValue();
  info->burnProbability = burnProbability.GetRandomValue();
  info->burnDamage = burnDamage.GetRandomValue();
  info->burnRadius = burnRadius.GetRandomValue();
  info->lengthLimit = lengthLimit.GetRandomValue();
  return info;
}

}  // namespace DefaultNamespace::SO
