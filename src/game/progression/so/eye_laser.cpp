#include "game/progression/so/eye_laser.h"

namespace DefaultNamespace::SO {

std::shared_ptr<EyeLaserInfo> EyeLaser::GetEyeLaserInfo() const {
  auto info = std::make_shared<EyeLaserInfo>();
  info->laserSo = this;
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
