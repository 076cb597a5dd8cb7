#include "game/run/run_standins.h"

#include "platform/core/field_visitor.h"

namespace DefaultNamespace::StandIn {

void TextLabel::declareFields(platform::FieldVisitor& v) {
  v.field("text", text);
  v.field("fontSize", fontSize);
}

void ProgressBar::declareFields(platform::FieldVisitor& v) { v.field("value", value); }

void Image::declareFields(platform::FieldVisitor& v) { v.field("color", color); }

void Slider::declareFields(platform::FieldVisitor& v) {
  v.field("minValue", minValue);
  v.field("maxValue", maxValue);
  v.field("value", value);
  v.field("fillImage", fillImage);
}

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

float Animator::getFloat(std::int32_t id) const {
  auto it = floats.find(id);
  return it == floats.end() ? 0.0f : it->second;
}

}  // namespace DefaultNamespace::StandIn
