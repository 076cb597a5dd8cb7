// A filled rectangle, or the disc inside it: a colour, optionally times a texture (a PNG under
// assets/textures/, by name without the extension; a textured image is always a rectangle).
#pragma once

#include <string>
#include <tuple>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Image : public ComponentOf<Image> {
 public:
  using Requires = std::tuple<UiRect>;

  Color color = Color::white();
  std::string texture;
  // Drawn as the ellipse inside the rectangle (joystick pads, round buttons).
  bool round = false;

  void declareFields(FieldVisitor& v) override {
    v.field("color", color);
    v.field("texture", texture);
    v.field("round", round);
  }
};

}  // namespace platform
