// One finger on the screen, as the input state reports it for the current frame.
#pragma once

#include "platform/math/vec2.h"

namespace platform {

enum class TouchPhase {
  Began,       // put down in this frame
  Moved,       // moved in this frame
  Stationary,  // on the screen, not moved in this frame
  Ended,       // lifted in this frame
  Canceled,    // taken away by the system in this frame
};

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin bottom left
  Vec2 deltaPosition;  // movement in this frame
  // Taken by an on-screen widget (a button, a joystick) when it went down: the game's own touch
  // handling skips it for the rest of its life.
  bool taken = false;
};

}  // namespace platform
