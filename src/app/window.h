// The game's window: an SDL2 window with a GL 3.3 core context, whose events feed the world's
// input. Only the windowed run uses it; tests never open one.
#pragma once

#include <memory>
#include <string>

#include "platform/math/vec2.h"

namespace platform {
class InputService;
}

namespace app {

class Window {
 public:
  // nullptr with `problem` set when there is no display, or no window or context can be made.
  static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& problem);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds the events since the last call to `input`. False once the window was closed or
  // Escape was pressed.
  bool pumpEvents(platform::InputService& input);
  // The drawable size in pixels.
  platform::Vec2 drawableSize() const;
  void swap();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
