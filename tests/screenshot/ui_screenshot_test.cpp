// The showcase canvas drawn in a real window: every label's rectangle holds glyph pixels, the
// slider and the bar show their fills, and the picture is kept in the build tree.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/window.h"
#include "screenshot/picture_checks.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/register_components.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/gl/ui_gl_backend.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_service.h"

namespace platform::testing {
namespace {

using screenshot_checks::distance;
using screenshot_checks::Picture;
using screenshot_checks::Rgb;
using screenshot_checks::standingOut;

Rgb hex(unsigned v) { return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)}; }

TEST(UiScreenshot, TheShowcaseCanvasDrawsEveryLabelTheSliderAndTheBar) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  registerPlatformComponents();
  std::string problem;
  auto window = app::Window::open("ui screenshot", 1280, 720, problem);
  if (!window) GTEST_SKIP() << "no window: " << problem;
  auto gl = GlRenderer::create(problem);
  ASSERT_TRUE(gl) << problem;
  GlRenderer* glView = gl.get();
  auto uiGl = UiGlBackend::create(problem);
  ASSERT_TRUE(uiGl) << problem;
  UiGlBackend* uiView = uiGl.get();

  Picture picture;
  {
    World world;
    auto& renderer = world.service<Renderer>();
    renderer.setViewport(window->drawableSize());
    renderer.setBackend(std::move(gl));
    auto& ui = world.service<UiService>();
    ui.setBackend(std::move(uiGl));
    ASSERT_TRUE(world.loadScene("ui_showcase"));
    for (int frame = 0; frame < 3; ++frame) {
      window->pumpEvents(world.service<InputService>());
      world.runFrame(1.0f / 60.0f);
      picture.width = static_cast<int>(renderer.viewport().x);
      picture.height = static_cast<int>(renderer.viewport().y);
      picture.rgb = glView->readPixels(picture.width, picture.height);
      window->swap();
    }
    ASSERT_EQ(picture.rgb.size(), static_cast<std::size_t>(picture.width * picture.height * 3));
    writePngBottomUp(std::string(GAME_SCREENSHOT_DIR) + "/ui_showcase.png", picture.width, picture.height, picture.rgb);

    // Text, flat and round quads share the atlas: one draw call for them all, and one for the
    // picture drawn last.
    EXPECT_EQ(uiView->drawCallsLastFrame(), 2);

    int labels = 0;
    for (Label* label : world.findComponents<Label>()) {
      const Rect2 r = label->object().getComponent<UiRect>()->screenRect();
      const int pixels = standingOut(picture, r);
      EXPECT_GT(pixels, static_cast<int>(r.size.y * 2)) << label->object().name << " '" << label->text << "'";
      ++labels;
    }
    EXPECT_EQ(labels, 15);

    // The slider at 0.65 and the bar at 0.35: fill colour inside the fill, the track after it.
    struct Probe {
      const char* object;
      float at;
      unsigned colour;
    };
    for (const Probe& probe : {Probe{"ComboSlider", 0.3f, 0x30D060}, Probe{"ComboSlider", 0.9f, 0x404858},
                               Probe{"LevelBar", 0.2f, 0xE0A030}, Probe{"LevelBar", 0.6f, 0x404858}}) {
      const Rect2 r = world.find(probe.object)->getComponent<UiRect>()->screenRect();
      const Rgb seen = picture.at(static_cast<int>(r.min.x + r.size.x * probe.at), static_cast<int>(r.center().y));
      EXPECT_LE(distance(seen, hex(probe.colour)), 6) << probe.object << " at " << probe.at;
    }
    // The picture keeps its orientation: its top left quarter is yellow, its top right blue.
    const Rect2 checker = world.find("Checker")->getComponent<UiRect>()->screenRect();
    const auto quarter = [&](float fx, float fy) {
      return picture.at(static_cast<int>(checker.min.x + checker.size.x * fx), static_cast<int>(checker.min.y + checker.size.y * fy));
    };
    EXPECT_LE(distance(quarter(0.2f, 0.8f), hex(0xF0C828)), 12);
    EXPECT_LE(distance(quarter(0.8f, 0.8f), hex(0x2828C8)), 12);
    ui.setBackend(nullptr);
    renderer.setBackend(nullptr);
  }
}

}  // namespace
}  // namespace platform::testing
