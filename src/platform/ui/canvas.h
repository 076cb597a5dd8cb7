// The root of a screen-space user interface: widgets are scene objects below a canvas object,
// drawn over the 3D view in tree order. Canvas units are those of a reference screen (1280x720
// by default) scaled by the window's height, so a 720-pixel-high window shows them 1:1.
#pragma once

#include <cstdint>
#include <tuple>

#include "platform/core/component.h"
#include "platform/math/vec2.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas : public ComponentOf<Canvas> {
 public:
  using Requires = std::tuple<UiRect>;

  Vec2 referenceResolution{1280.0f, 720.0f};
  // Canvases draw in ascending order (later ones on top); equal orders keep the scene's order.
  int32_t sortOrder = 0;

  void declareFields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  // Pixels per canvas unit for a screen of this size (the height decides).
  float scaleFor(Vec2 screenPixels) const;
};

}  // namespace platform
