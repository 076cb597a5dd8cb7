// From the window library's key codes and coordinates to the input state's.
#pragma once

#include <cstdint>

#include "platform/input/key_code.h"
#include "platform/math/vec2.h"

namespace platform {

// The window's key code (characters as themselves, other keys as their scan code with bit 30
// set) as a Key; Key::None for keys the game has no name for.
Key keyFromWindowKeycode(std::int32_t keycode);

// The window's mouse buttons 1 (left), 2 (middle), 3 (right) as Mouse0, Mouse2, Mouse1.
Key keyFromWindowMouseButton(int button);

// Window pixels have their origin top left; the input state's screen positions bottom left.
inline Vec2 screenFromWindow(Vec2 windowPixel, float windowHeight) {
  return {windowPixel.x, windowHeight - windowPixel.y};
}

}  // namespace platform
