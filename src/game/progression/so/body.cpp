/*
 * Lists and rolls a body's ranges through the bodyStats() rows, so a range without a row is
 * neither declared nor drawn.
 */
#include "game/progression/so/body.h"

#include "game/progression/equipment_stats.h"

namespace DefaultNamespace::SO {

void Body::declareFields(platform::FieldVisitor& v) {
  v.field("bodyName", bodyName);
  declareRangeFields(bodyStats(), v, *this);
}

BodyInfo Body::GetBodyInfo() const {
  BodyInfo info;
  // The lock gives null, without throwing, when no shared pointer holds this definition.
  info.bodySo = BodyRef(std::const_pointer_cast<Body>(weak_from_this().lock()));
  rollStats(bodyStats(), *this, info);
  return info;
}

}  // namespace DefaultNamespace::SO
