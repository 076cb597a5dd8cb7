// What covers the whole screen over the 3D view and the UI: a fade (to a colour and, after a
// scene switch, back out) and flashes that fade away. Pure state; the drawing reads color().
#pragma once

#include "platform/math/color.h"

namespace platform {

class ScreenOverlay {
 public:
  // Fades from the current cover to `color` (its alpha the end opacity) over `seconds`.
  void fadeTo(Color color, float seconds);
  // Back to clear over `seconds` (the fade in of a newly loaded scene).
  void fadeOut(float seconds);
  void flash(Color color, float seconds);
  void update(float deltaTime);

  // The cover to draw: the fade, with the flash over it; alpha 0 when nothing shows.
  Color color() const;
  float fadeAlpha() const { return fadeAlpha_; }
  float lastFadeSeconds() const { return lastFadeSeconds_; }

 private:
  Color fadeColor_ = Color::black();
  float fadeAlpha_ = 0.0f, fadeFrom_ = 0.0f, fadeTarget_ = 0.0f;
  float fadeSeconds_ = 0.0f, fadeElapsed_ = 0.0f, lastFadeSeconds_ = 0.0f;
  Color flashColor_ = Color::clear();
  float flashSeconds_ = 0.0f, flashElapsed_ = 0.0f;
};

}  // namespace platform
