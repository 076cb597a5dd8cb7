/*
 * Turns a pointer drag or four held keys into a vector of length at most 1. Pointer calls store it
 * in value_ between frames; frameStart lets the keys set it when no drag is running, hands it to
 * the object's ValueSource2D and moves the pad to match.
 */
#include "platform/ui/joystick.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace platform {

namespace {

// Longer vectors keep their direction: (1, 1) from two held keys becomes about (0.71, 0.71). A
// vector with a non-finite part becomes (0, 0).
Vec2 limitToUnit(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
  const float length = v.magnitude();
  return length > 1.0f ? v / length : v;
}

}  // namespace

void Joystick::declareFields(FieldVisitor& v) {
  declarePointerFields(v);
  v.field("pad", pad);
  v.field("range", range);
  v.field("upKey", upKey);
  v.field("downKey", downKey);
  v.field("leftKey", leftKey);
  v.field("rightKey", rightKey);
}

Vec2 Joystick::fromPointer(Vec2 screen) const {
  const UiRect* rect = object().getComponent<UiRect>();
  if (!rect) return {};
  const float units = range > 0.0f && std::isfinite(range) ? range : 0.5f * std::fmin(rect->width(), rect->height());
  // The pointer is in screen pixels and units in canvas units: 60 units at scale 2 make 120
  // pixels, so a pointer 60 pixels right of the centre gives (0.5, 0).
  const float pixels = units * std::fabs(rect->toScreen().scale.y);
  if (!(pixels > 0.0f)) return {};
  return limitToUnit((screen - rect->screenRect().center()) / pixels);
}

void Joystick::pointerDown(Vec2 screen) {
  if (!interactable) return;
  dragging_ = true;
  value_ = fromPointer(screen);
}

void Joystick::pointerMove(Vec2 screen) {
  if (dragging_) value_ = fromPointer(screen);
}

void Joystick::pointerUp(Vec2, bool) {
  dragging_ = false;
  value_ = {};
}

Vec2 Joystick::fromKeys() {
  const std::string* names[4] = {&upKey, &downKey, &leftKey, &rightKey};
  const InputState& input = world().service<InputService>().state();
  bool held[4] = {};
  for (int i = 0; i < 4; ++i) {
    NamedKey& k = keys_[i];
    // Looked up again only when the name changes, which also clears reported, so a new wrong name
    // gets its own error.
    if (k.name != *names[i]) k = {*names[i], names[i]->empty() ? Key::None : keyFromName(*names[i]), false};
    if (k.key == Key::None && !k.name.empty() && !k.reported) {
      k.reported = true;
      log::error("Joystick on '" + object().name + "': no key named '" + k.name + "'", &object());
    }
    held[i] = k.key != Key::None && input.key(k.key);
  }
  const Vec2 v{(held[3] ? 1.0f : 0.0f) - (held[2] ? 1.0f : 0.0f), (held[0] ? 1.0f : 0.0f) - (held[1] ? 1.0f : 0.0f)};
  return limitToUnit(v);
}

void Joystick::frameStart() {
  if (!interactable) {
    // Ends the drag for good: later moves do nothing until a new pointerDown, even if interactable
    // is set again.
    dragging_ = false;
    value_ = {};
  } else if (!dragging_) {
    value_ = fromKeys();
  }
  if (ValueSource2D* source = object().getComponent<ValueSource2D>()) source->setValue(value_);
  showPad();
}

void Joystick::showPad() {
  UiRect* p = pad.get();
  if (!p) {
    if (!padReported_) {
      padReported_ = true;
      log::error("Joystick on '" + object().name + "' has no pad; its value still works", &object());
    }
    return;
  }
  // Taken once, before the first write below; read on a later frame it would already include the
  // deflection, and the pad would drift.
  if (!padRestKnown_) {
    padRestKnown_ = true;
    padRest_ = p->anchoredPosition;
  }
  const UiRect* rect = object().getComponent<UiRect>();
  const float units = range > 0.0f && std::isfinite(range) ? range
                      : rect ? 0.5f * std::fmin(rect->width(), rect->height()) : 0.0f;
  p->anchoredPosition = padRest_ + value_ * units;
}

}  // namespace platform
