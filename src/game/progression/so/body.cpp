#include "game/progression/so/body.h"

namespace DefaultNamespace::SO {

BodyInfo Body::GetBodyInfo() const {
  BodyInfo info;
  info.bodySo = this;
  info.impactDamage = impactDamage.GetRandomValue();
  info.health = health.GetRandomValue();
  info.damageToHealthRatio = damageToHealthRatio.GetRandomValue();
  info.naturalBloodLossSpeed = naturalBloodLossSpeed.GetRandomValue();
  info.lightCoinAbsorbRadius = lightCoinAbsorbRadius.GetRandomValue();
  info.speed = moveSpeed.GetRandomValue();
  info.acceleration = acceleration.GetRandomValue();
  return info;
}

}  // namespace DefaultNamespace::SO
