// Turns laid-out widgets into the UI draw list: images as quads, labels as glyph quads, in the
// order given; consecutive quads on the same texture share a batch (one draw call).
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {

class FontLibrary;
struct UiParts;
class UiRect;
struct Rect2;

class UiBatcher {
 public:
  // Clears `list` and starts a frame for a screen of this size.
  UiBatcher(UiDrawList& list, Vec2 screen, FontLibrary& fonts);

  // The object's image and label, tinted.
  void add(const UiParts& parts, const UiRect& rect, Color tint);

  // A quad in pixels with texture coordinates in 0..1.
  void quad(const Rect2& pixels, Vec2 uvMin, Vec2 uvMax, Color color, float distanceField, const std::string& texture);

 private:
  UiDrawList& list_;
  FontLibrary& fonts_;
  const std::string* texture_ = nullptr;  // the open batch's, compared by address first
};

}  // namespace platform
