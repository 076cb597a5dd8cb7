/*
 * Declares an eye laser's fields and rolls new laser records; both walk eyeLaserStats(), so its
 * row order sets the key order and the draw order.
 */
#include "game/progression/so/eye_laser.h"

#include "game/progression/equipment_stats.h"

namespace DefaultNamespace::SO {

void EyeLaser::declareFields(platform::FieldVisitor& v) {
  v.field("laserName", laserName);
  v.field("lightTemplate", lightTemplate);
  v.field("effectTemplate", effectTemplate);
  declareRangeFields(eyeLaserStats(), v, *this);
}

std::shared_ptr<EyeLaserInfo> EyeLaser::GetEyeLaserInfo() const {
  auto info = std::make_shared<EyeLaserInfo>();
  // The cast is needed because this method is const while the reference takes a non-const
  // definition.
  info->laserSo = EyeLaserRef(std::const_pointer_cast<EyeLaser>(weak_from_this().lock()));
  rollStats(eyeLaserStats(), *this, *info);
  return info;
}

}  // namespace DefaultNamespace::SO
