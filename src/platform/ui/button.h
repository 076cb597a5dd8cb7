// A touch button: a press and release over it raise onClick (bound by scene data to a named
// handler), while it is interactable; a button that is not is drawn greyed and calls nothing.
#pragma once

#include <tuple>

#include "platform/core/event.h"
#include "platform/ui/pointer_widget.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Button : public ComponentOf<Button, PointerWidget> {
 public:
  using Requires = std::tuple<UiRect>;

  Event<> onClick;

  void declareFields(FieldVisitor& v) override;
  void pointerUp(Vec2 screen, bool inside) override;
  void click() override;
};

}  // namespace platform
