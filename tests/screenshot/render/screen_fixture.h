// A window with a GL context and the GL backend for the screenshot tests; skips the test with
// a message when there is no display to open one on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "platform/core/world.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/camera_math.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"

namespace screenshots {

inline constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
  int r = 0, g = 0, b = 0;
  int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

// A picture read back from the screen or a render target, rows bottom first.
struct Picture {
  int width = 0, height = 0, channels = 3;
  std::vector<std::uint8_t> bytes;
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * static_cast<size_t>(channels);
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
  }
  Rgb at(platform::Vec3 screen) const { return at(static_cast<int>(screen.x), static_cast<int>(screen.y)); }
  bool inside(platform::Vec3 screen) const {
    return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(width) &&
           screen.y < static_cast<float>(height);
  }
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The world drawn with the GL backend, `frames` frames of 1/50 s; `betweenFrames` (when set)
  // runs after each frame with the backend.
  Picture run(platform::World& world, int frames = 1,
              const std::function<void(int frame, platform::GlRenderer&)>& betweenFrames = {});
  // Writes the picture into the build tree's screenshots folder; returns the path.
  std::string save(const Picture& picture, const std::string& name) const;

  std::unique_ptr<app::Window> window_;
  platform::GlRenderer* gl_ = nullptr;
};

// A point's pixel in the world's screen view.
platform::Vec3 pixelOf(platform::World& world, platform::Vec3 point);

}  // namespace screenshots
