/*
 * Keeps a canvas registered with the UI service while it is enabled, and derives its scale from
 * the screen height.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui_service.h"

namespace platform {

void Canvas::declareFields(FieldVisitor& v) {
  v.field("referenceResolution", referenceResolution);
  v.field("sortOrder", sortOrder);
}

void Canvas::onEnable() { world().service<UiService>().addCanvas(*this); }
void Canvas::onDisable() {
  if (UiService* ui = world().findService<UiService>()) ui->removeCanvas(*this);
}

float Canvas::scaleFor(Vec2 screenPixels) const {
  const float reference = referenceResolution.y;
  // The negated comparisons also catch NaN, which falls back to 1:1.
  if (!(reference > 0.0f) || !std::isfinite(reference) || !(screenPixels.y > 0.0f)) return 1.0f;
  // A 1080-pixel-high screen with a reference of 720 gives 1.5.
  return screenPixels.y / reference;
}

}  // namespace platform
