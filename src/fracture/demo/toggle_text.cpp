/*
 * Polls the toggle key on each update and flips the referenced object's active state when keyDown
 * reports it.
 */
#include "fracture/demo/toggle_text.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace fracture {

void ToggleText::declareFields(platform::FieldVisitor& v) {
  v.field("toggleKey", toggleKey);
  v.field("textObject", textObject);
}

void ToggleText::onUpdate() {
  if (!world().service<platform::InputService>().keyDown(toggleKey)) return;
  // With no object behind the reference, the key press does nothing.
  if (platform::SceneObject* text = textObject.get()) text->setActive(!text->activeSelf());
}

}  // namespace fracture
