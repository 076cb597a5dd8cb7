/*
 * Turns SDL events into presses, moves and touches on the input service. feedWindowEvent picks the
 * call by event type, and positions first go through WindowGeometry, which scales them to drawable
 * pixels and has them flipped to a bottom-left origin. Nothing is kept between calls, so the
 * caller passes the geometry that is current.
 */
#include "app/window_events.h"

#include "platform/input/input_service.h"
#include "platform/input/window_keys.h"

namespace app {

platform::Vec2 WindowGeometry::toScreen(platform::Vec2 windowPoint) const {
  // With a 1280x720 window and a 2560x1440 drawable both factors are 2, so point (100, 50) becomes
  // (200, 100) before the flip. A zero window size gives factor 1 instead of a division by zero.
  const float sx = windowSize.x > 0.0f ? drawableSize.x / windowSize.x : 1.0f;
  const float sy = windowSize.y > 0.0f ? drawableSize.y / windowSize.y : 1.0f;
  return platform::screenFromWindow({windowPoint.x * sx, windowPoint.y * sy}, drawableSize.y);
}

platform::Vec2 WindowGeometry::fingerToScreen(platform::Vec2 normalized) const {
  return platform::screenFromWindow({normalized.x * drawableSize.x, normalized.y * drawableSize.y}, drawableSize.y);
}

bool feedWindowEvent(const SDL_Event& e, const WindowGeometry& geometry, platform::InputService& input) {
  auto point = [](int x, int y) { return platform::Vec2{static_cast<float>(x), static_cast<float>(y)}; };
  auto finger = [&] { return geometry.fingerToScreen({e.tfinger.x, e.tfinger.y}); };
  const int fingerId = static_cast<int>(e.tfinger.fingerId);
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      // Repeats from a held key are not new presses. Escape still reaches the input before the
      // false return.
      if (!e.key.repeat) input.press(platform::keyFromWindowKeycode(e.key.keysym.sym));
      return e.key.keysym.sym != SDLK_ESCAPE;
    case SDL_KEYUP:
      input.release(platform::keyFromWindowKeycode(e.key.keysym.sym));
      return true;
    case SDL_MOUSEMOTION:
      // Touches come as finger events; the mouse copies the window library makes of them would count twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.moveMouseTo(geometry.toScreen(point(e.motion.x, e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // Moving first makes the press or release happen at the button event's own position.
      input.moveMouseTo(geometry.toScreen(point(e.button.x, e.button.y)));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.press(platform::keyFromWindowMouseButton(e.button.button));
      else
        input.release(platform::keyFromWindowMouseButton(e.button.button));
      return true;
    case SDL_FINGERDOWN:
      input.touchBegin(fingerId, finger());
      return true;
    case SDL_FINGERMOTION:
      input.touchMove(fingerId, finger());
      return true;
    case SDL_FINGERUP:
      input.touchEnd(fingerId, finger());
      return true;
    default:
      return true;
  }
}

}  // namespace app
