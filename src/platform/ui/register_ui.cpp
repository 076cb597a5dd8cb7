/*
 * Enters the UI component types in the global ComponentRegistry, each under a string equal to its
 * class name.
 */
#include "platform/core/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_service.h"

namespace platform {

// Image, Label, Slider, ProgressBar and Joystick name UiRect in their Requires, and UiRect is
// added here as well.
void registerUiComponents() {
  auto& r = ComponentRegistry::global();
  r.add<UiRect>("UiRect");
  r.add<Canvas>("Canvas");
  r.add<Image>("Image");
  r.add<Label>("Label");
  r.add<Slider>("Slider");
  r.add<ProgressBar>("ProgressBar");
  r.add<Button>("Button");
  r.add<Toggle>("Toggle");
  r.add<Joystick>("Joystick");
}

}  // namespace platform
