#include "game/run/run_standins.h"

#include "platform/core/field_visitor.h"

namespace DefaultNamespace::StandIn {

void FeedbackPlayer::declareFields(platform::FieldVisitor& v) { v.field("floatingTexts", floatingTexts); }

void FloatingTextSpawner::declareFields(platform::FieldVisitor& v) {
  v.field("spawnOffsetMin", spawnOffsetMin);
  v.field("spawnOffsetMax", spawnOffsetMax);
  v.field("scaleMinAtFullIntensity", scaleMinAtFullIntensity);
  v.field("scaleMaxAtFullIntensity", scaleMaxAtFullIntensity);
  v.field("verticalMoveMinAtFullIntensity", verticalMoveMinAtFullIntensity);
  v.field("verticalMoveMaxAtFullIntensity", verticalMoveMaxAtFullIntensity);
}

void ParticleEffect::declareFields(platform::FieldVisitor& v) { v.field("duration", duration); }

// Uses find, so asking for an unset id gives 0 and adds no entry to the map.
float Animator::getFloat(std::int32_t id) const {
  auto it = floats.find(id);
  return it == floats.end() ? 0.0f : it->second;
}

}  // namespace DefaultNamespace::StandIn
