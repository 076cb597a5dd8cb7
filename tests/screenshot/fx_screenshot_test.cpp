// Effects drawn in a real window: an additive particle cloud in front of a wall shows, one behind
// it is hidden by the wall's depth, a floating text puts glyph pixels at its point, and a full
// cover hides everything. The pictures are kept in the build tree.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/window.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"
#include "platform/input/input_service.h"
#include "platform/register_components.h"
#include "platform/render/effects_drawing.h"
#include "platform/render/gl/effects_gl_backend.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/gl/ui_gl_backend.h"
#include "platform/ui/ui_service.h"

namespace platform::testing {
namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // bottom row first
  // Truncates the point to a pixel and finds its three bytes in tightly packed rows. With width
  // 1280, (640.7, 2.3) starts at byte (2 * 1280 + 640) * 3 = 9600. The point must lie inside the
  // picture, as no range is checked here.
  std::array<int, 3> at(Vec2 p) const {
    const auto x = static_cast<std::size_t>(p.x), y = static_cast<std::size_t>(p.y);
    const std::size_t i = (y * static_cast<std::size_t>(width) + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Ranges from 0 for equal colours to 765 for black against white.
int difference(std::array<int, 3> a, std::array<int, 3> b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

ParticleEffect& cloud(World& world, const char* name, Vec3 at) {
  auto& e = world.createObject(name).addComponent<ParticleEffect>();
  e.transform().setPosition(at);
  // A single burst of 300 at time zero, with no steady rate, no speed and a life of 100 seconds,
  // keeps the cloud the same through the few frames drawn. The caller still has to call play().
  e.duration = 0.0f;
  e.rate = 0.0f;
  e.bursts = {ParticleBurst{0.0f, 300}};
  e.lifetimeMin = e.lifetimeMax = 100.0f;
  e.startSpeedMin = e.startSpeedMax = 0.0f;
  e.shapeRadius = 0.6f;
  e.startSizeMin = e.startSizeMax = 0.5f;
  e.startColorA = e.startColorB = Color{1.0f, 0.1f, 0.1f, 1.0f};
  e.colorAtDeath = Color::white();
  return e;
}

TEST(FxScreenshot, ParticlesRespectDepthTextsShowAndTheCoverHidesAll) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  registerPlatformComponents();
  std::string problem;
  auto window = app::Window::open("fx screenshot", 1280, 720, problem);
  if (!window) GTEST_SKIP() << "no window: " << problem;
  auto gl = GlRenderer::create(problem);
  ASSERT_TRUE(gl) << problem;
  // The renderer takes ownership of the backend below, so this plain pointer is kept for reading
  // pixels and for attaching and detaching the effects. It is valid until the renderer's backend
  // is set to null.
  GlRenderer* glView = gl.get();
  {
    // The world lives in an inner scope so that it ends before the window and its GL context.
    World world;
    auto& renderer = world.service<Renderer>();
    renderer.setViewport(window->drawableSize());
    renderer.setBackend(std::move(gl));
    auto& ui = world.service<UiService>();
    auto uiGl = UiGlBackend::create(problem);
    ASSERT_TRUE(uiGl) << problem;
    ui.setBackend(std::move(uiGl));
    world.service<EffectsService>();
    auto& effects = world.service<EffectsDrawing>();
    ASSERT_TRUE(attachEffectsBackend(*glView, effects, problem)) << problem;

    ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
      { "id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "id": 2, "name": "Wall", "scale": [40, 40, 1], "components": [
        { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
        { "type": "MeshRenderer", "fields": { "materials": ["Ground"] } } ] } ] })", "fx screenshot"));
    // The wall is one unit thick around z = 0 and the camera stands at z = -10, so z = -3 is in
    // front of the wall and z = 3 is behind it.
    ParticleEffect& front = cloud(world, "Front", {-3, 0, -3});
    ParticleEffect& behind = cloud(world, "Behind", {3, 0, 3});
    auto& spawner = world.createObject("Texts").addComponent<FloatingTextSpawner>();
    spawner.lineHeightAtScale1 = 1.0f;
    spawner.verticalMoveMinAtFullIntensity = spawner.verticalMoveMaxAtFullIntensity = 0.0f;
    spawner.lifetimeMin = spawner.lifetimeMax = 100.0f;
    world.runFrame(1.0f / 60.0f);
    front.play();
    behind.play();
    spawner.spawn("888", {0, 3, -1}, 1.0f, Color::black());

    auto grab = [&](const char* file) {
      Shot shot;
      for (int frame = 0; frame < 3; ++frame) {
        window->pumpEvents(world.service<InputService>());
        world.runFrame(1.0f / 60.0f);
        shot.width = static_cast<int>(renderer.viewport().x);
        shot.height = static_cast<int>(renderer.viewport().y);
        // Read before the swap, because the back buffer's content is undefined after it.
        shot.rgb = glView->readPixels(shot.width, shot.height);
        window->swap();
      }
      writePngBottomUp(std::string(GAME_SCREENSHOT_DIR) + "/" + file, shot.width, shot.height, shot.rgb);
      return shot;
    };
    const Shot shot = grab("fx_effects.png");
    // Shot::at indexes without a check, so an incomplete read has to stop the test here.
    ASSERT_EQ(shot.rgb.size(), static_cast<std::size_t>(shot.width * shot.height * 3));
    const CameraView view = renderer.currentView();
    const Vec2 screen = renderer.viewport();
    auto pixel = [&](Vec3 point) {
      const Vec3 p = worldToScreenPoint(view, point, screen);
      return Vec2{p.x, p.y};
    };
    // A bare piece of wall, away from the clouds at x = -3 and x = 3 and from the text at y = 3,
    // gives the reference colour.
    const auto wallColour = shot.at(pixel({0, -3, 0}));
    const auto frontColour = shot.at(pixel({-3, 0, -3}));
    EXPECT_GT(frontColour[0], wallColour[0] + 60) << "the cloud in front adds red";
    EXPECT_LE(difference(shot.at(pixel({3, 0, 3})), wallColour), 6) << "the cloud behind the wall is hidden";
    // Black glyphs at the text's point.
    int dark = 0;
    const Vec2 t = pixel({0, 3, -1});
    // Searches 81 by 41 pixels around the point. A grey of 29 per channel sums to 87 and counts as
    // dark; one of 30 sums to 90 and does not.
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -40; dx <= 40; ++dx)
        if (difference(shot.at({t.x + static_cast<float>(dx), t.y + static_cast<float>(dy)}), {0, 0, 0}) < 90) ++dark;
    EXPECT_GT(dark, 100);

    world.service<EffectsService>().overlay().fadeTo(Color::black(), 0.0f);
    // The camera has not moved, so the view taken for the first picture still gives the right
    // pixels in this one.
    const Shot covered = grab("fx_cover.png");
    EXPECT_LE(difference(covered.at(pixel({-3, 0, -3})), {0, 0, 0}), 3);
    EXPECT_LE(difference(covered.at(pixel({0, -3, 0})), {0, 0, 0}), 3);

    // The renderer's backend goes last, since glView points at it. The window is still open here,
    // so the GL objects are freed while their context exists.
    detachEffectsBackend(*glView, effects);
    ui.setBackend(nullptr);
    renderer.setBackend(nullptr);
  }
}

}  // namespace
}  // namespace platform::testing
