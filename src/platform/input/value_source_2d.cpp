/*
 * Keeps a stick value within the unit circle and raises it through two events on every update. A
 * scripted stick of the matching name takes precedence over the value last given to setValue().
 */
#include "platform/input/value_source_2d.h"

#include <cmath>

#include "platform/core/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace platform {

namespace {

Vec2 limitToUnit(Vec2 v) {
  // A NaN or infinite component would spread to every handler, so the whole value becomes zero.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2{};
  const float length = v.magnitude();
  // (3, 4) has length 5 and becomes (0.6, 0.8); (0.3, 0.4) stays as it is.
  return length > 1.0f ? v / length : v;
}

}  // namespace

void ValueSource2D::setValue(Vec2 value) { value_ = limitToUnit(value); }

void ValueSource2D::declareFields(FieldVisitor& v) {
  v.field("scriptName", scriptName);
  v.field("onValue", onValue);
  v.field("onNormalizedValue", onNormalizedValue);
}

void ValueSource2D::onUpdate() {
  const InputState& input = world().service<InputService>().state();
  const std::string& name = scriptName.empty() ? object().name : scriptName;
  // Scripted values are stored unlimited, so they are shortened here.
  const Vec2 v = input.hasScriptedStick(name) ? limitToUnit(input.scriptedStick(name)) : value_;
  onValue.invoke(v);
  onNormalizedValue.invoke(v.normalized());
}

void registerInputComponents() { ComponentRegistry::global().add<ValueSource2D>("ValueSource2D"); }

}  // namespace platform
