// The base of widgets that take pointers (the mouse or a finger): buttons, toggles, joysticks.
// The UI service hands a pointer that goes down over such a widget to the topmost one and keeps
// it there until it goes up; the game's own touch handling does not see it.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec2.h"

namespace platform {

class PointerWidget : public Component {
 public:
  // Clicks and drags act only while this is set; a widget that is not interactable still takes
  // the pointer (it stands on top) but does nothing with it, and is drawn greyed.
  bool interactable = true;

  // Screen pixels, origin bottom left.
  virtual void pointerDown(Vec2 /*screen*/) {}
  virtual void pointerMove(Vec2 /*screen*/) {}
  // `inside`: the pointer went up over this widget's rectangle.
  virtual void pointerUp(Vec2 /*screen*/, bool /*inside*/) {}
  // A click asked for by name (scripted input): as a press and release over the widget.
  virtual void click() {}

  // Called by the UI service once per frame, in the frame's start, after pointers were routed.
  virtual void frameStart() {}

 protected:
  void declarePointerFields(FieldVisitor& v) { v.field("interactable", interactable); }
};

}  // namespace platform
