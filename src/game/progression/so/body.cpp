#include "game/progression/so/body.h"

namespace DefaultNamespace::SO {

void Body::declareFields(platform::FieldVisitor& v) {
  v.field("bodyName", bodyName);
  v.field("impactDamage", impactDamage);
  v.field("health", health);
  v.field("damageToHealthRatio", damageToHealthRatio);
  v.field("naturalBloodLossSpeed", naturalBloodLossSpeed);
  v.field("lightCoinAbsorbRadius", lightCoinAbsorbRadius);
  v.field("moveSpeed", moveSpeed);
  v.field("acceleration", acceleration);
}

BodyInfo Body::GetBodyInfo() const {
  BodyInfo info;
  info.bodySo = BodyRef(std::const_pointer_cast<Body>(weak_from_this().lock()));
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
