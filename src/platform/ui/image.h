// A filled rectangle: a colour, optionally times a texture (a PNG under assets/textures/, by
// name without the extension).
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

  void declareFields(FieldVisitor& v) override {
    v.field("color", color);
    v.field("texture", texture);
  }
};

}  // namespace platform
