// Buttons and toggles: widgets that act on a click.
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace platform {

void Button::declareFields(FieldVisitor& v) {
  declarePointerFields(v);
  v.field("onClick", onClick);
}

void Button::pointerUp(Vec2, bool inside) {
  if (inside) click();
}

void Button::click() {
  // Checked here and not in pointerUp, so a direct call to click obeys the same conditions.
  if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Toggle::declareFields(FieldVisitor& v) {
  declarePointerFields(v);
  v.field("isOn", isOn_);
  v.field("onGraphic", onGraphic);
  v.field("offGraphic", offGraphic);
  v.field("onValueChanged", onValueChanged);
}

void Toggle::setIsOn(bool on) {
  // Setting the current value raises no event, so a handler that sets it again does not recurse.
  if (on == isOn_) return;
  isOn_ = on;
  // The state and graphics change before the event, so handlers see the new ones.
  showState();
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  // There is no equality test, so the graphics are brought into line even when the value stays the
  // same.
  isOn_ = on;
  showState();
}

void Toggle::pointerUp(Vec2, bool inside) {
  if (inside) click();
}

void Toggle::click() {
  if (interactable && isActiveAndEnabled()) setIsOn(!isOn_);
}

void Toggle::showState() {
  if (SceneObject* g = onGraphic.get(); g && g->activeSelf() != isOn_) g->setActive(isOn_);
  if (SceneObject* g = offGraphic.get(); g && g->activeSelf() == isOn_) g->setActive(!isOn_);
}

}  // namespace platform
