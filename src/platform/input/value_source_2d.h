// A source of a 2D value that raises its value every frame: the value side of an on-screen
// stick. The stick's widget sets the value from the touches; scripted input can set it by the
// source's name; the scene data binds the events to handlers (a Vec2 handler).
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/component.h"
#include "platform/math/vec2.h"

namespace platform {

class ValueSource2D : public ComponentOf<ValueSource2D> {
 public:
  // The scripted stick this source reports while one of that name is set; empty: the object's name.
  std::string scriptName;
  // Raised once per frame, in the source's per-frame step: the value (length at most 1) and the
  // value made unit length (zero at rest).
  Event<Vec2> onValue;
  Event<Vec2> onNormalizedValue;

  // Values longer than 1 are shortened to length 1.
  void setValue(Vec2 value);
  Vec2 value() const { return value_; }

  void declareFields(FieldVisitor& v) override;
  void onUpdate() override;

 private:
  Vec2 value_;
};

// Registers the input components with the component registry.
void registerInputComponents();

}  // namespace platform
