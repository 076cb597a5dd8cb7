// From the window library's events to the world's input: a pure translation, so tests can feed
// it made-up events without a display.
#pragma once

#include <SDL.h>

#include "platform/math/vec2.h"

namespace platform {
class InputService;
}

namespace app {

// Window points (origin top left) and the drawable in pixels, which differ on scaled displays.
struct WindowGeometry {
  platform::Vec2 windowSize{1280.0f, 720.0f};
  platform::Vec2 drawableSize{1280.0f, 720.0f};

  // A window point as a screen pixel with the origin bottom left.
  platform::Vec2 toScreen(platform::Vec2 windowPoint) const;
  // A finger position (0..1 across the window, from the top left) as a screen pixel.
  platform::Vec2 fingerToScreen(platform::Vec2 normalized) const;
};

// Feeds one event to `input`. False when the event asks to stop: the window closed, or Escape.
bool feedWindowEvent(const SDL_Event& event, const WindowGeometry& geometry, platform::InputService& input);

}  // namespace app
