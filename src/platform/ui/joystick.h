// An on-screen joystick: a pad that a finger or the mouse drags inside a circle of `range`
// canvas units around the joystick's centre. Its value (length at most 1, (0, 0) at rest) goes
// to the ValueSource2D on the same object, which raises it as an event every frame; scene data
// binds that event to handlers such as SetInput or SetLaser. On a desktop the keys named in
// the data drive it too (W A S D for movement, the arrow keys for aiming) while no pointer does.
#pragma once

#include <string>
#include <tuple>

#include "platform/input/key_code.h"
#include "platform/input/value_source_2d.h"
#include "platform/ui/pointer_widget.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Joystick : public ComponentOf<Joystick, PointerWidget> {
 public:
  using Requires = std::tuple<UiRect, ValueSource2D>;

  Ref<UiRect> pad;
  // Canvas units from the centre to full deflection; 0 or below: half the rectangle's smaller side.
  float range = 0.0f;
  // Key names ("W", "UpArrow", ...); empty: no key.
  std::string upKey, downKey, leftKey, rightKey;

  void declareFields(FieldVisitor& v) override;

  Vec2 value() const { return value_; }
  bool dragging() const { return dragging_; }

  void pointerDown(Vec2 screen) override;
  void pointerMove(Vec2 screen) override;
  void pointerUp(Vec2 screen, bool inside) override;
  void frameStart() override;

 private:
  Vec2 fromPointer(Vec2 screen) const;
  Vec2 fromKeys();
  void showPad();

  Vec2 value_;
  bool dragging_ = false;
  bool padReported_ = false;
  bool padRestKnown_ = false;
  Vec2 padRest_;
  struct NamedKey {
    std::string name;
    Key key = Key::None;
    bool reported = false;
  };
  NamedKey keys_[4];
};

}  // namespace platform
