// A toggle: an on state shown by its own graphic (an object made active while on, and an
// optional one active while off); a click flips it and raises onValueChanged with the new state.
#pragma once

#include <tuple>

#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer_widget.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Toggle : public ComponentOf<Toggle, PointerWidget> {
 public:
  using Requires = std::tuple<UiRect>;

  Ref<SceneObject> onGraphic;
  Ref<SceneObject> offGraphic;
  Event<bool> onValueChanged;

  void declareFields(FieldVisitor& v) override;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void setIsOn(bool on);
  // Sets the state without raising the event.
  void setIsOnWithoutNotify(bool on);

  void pointerUp(Vec2 screen, bool inside) override;
  void click() override;
  void frameStart() override { showState(); }

 private:
  void showState();
  bool isOn_ = false;
};

}  // namespace platform
