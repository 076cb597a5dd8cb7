// The game's scenes drawn in a real window: the menu, the gacha with its four cards filled, and
// the city after ten seconds of the automatic player. Each picture is kept in the build tree, and
// each test checks that the scene's named widgets hold drawn pixels inside the frame and that its
// named objects project into it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "app/window.h"
#include "screenshot/picture_checks.h"
#include "game/progression/game_flow_manager.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/input/input_service.h"
#include "platform/io/paths.h"
#include "platform/render/camera_math.h"
#include "platform/render/effects_drawing.h"
#include "platform/render/gl/effects_gl_backend.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/gl/ui_gl_backend.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_service.h"

namespace app {
namespace {

using screenshot_checks::distance;
using screenshot_checks::Picture;
using screenshot_checks::Rgb;
using screenshot_checks::standingOut;

// The rectangle must have a positive size and may pass the right and top edges by half a pixel: in
// a picture 1280 wide, a right edge at 1280.4 passes and one at 1280.6 fails. The left and bottom
// edges get no such slack.
bool inside(const Picture& p, const platform::Rect2& r) {
  return r.min.x >= 0 && r.min.y >= 0 && r.max().x <= static_cast<float>(p.width) + 0.5f &&
         r.max().y <= static_cast<float>(p.height) + 0.5f && r.size.x > 0 && r.size.y > 0;
}

// Plays the game from `scene` in a window for `frames` frames (the automatic player driving when
// asked), keeps the last picture as NAME.png and hands the live world to `check`.
void playAndCheck(const std::string& scene, int frames, bool autoplay, const std::string& name,
                  const std::function<void(platform::World&, const Picture&)>& check,
                  const std::function<void(platform::World&, int)>& drive = {}) {
  // GTEST_SKIP and a failed ASSERT return from this helper only, so a test must not rely on code
  // placed after its call.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // The process id keeps runs at the same time apart. The path is set before the world is built,
  // so data the game keeps there goes to this folder and not to the usual one.
  const auto folder = std::filesystem::temp_directory_path() / ("game-screenshot-" + std::to_string(::getpid()));
  platform::paths::setPersistentDataPath(folder.string());
  registerAllComponents();
  std::string problem;
  auto window = Window::open("game screenshot", 1280, 720, problem);
  if (!window) GTEST_SKIP() << "no window: " << problem;
  auto gl = platform::GlRenderer::create(problem);
  ASSERT_TRUE(gl) << problem;
  platform::GlRenderer* glView = gl.get();
  auto uiGl = platform::UiGlBackend::create(problem);
  ASSERT_TRUE(uiGl) << problem;
  Picture picture;
  {
    platform::World world;
    Options options;
    configureWorld(world, options);
    auto& renderer = world.service<platform::Renderer>();
    renderer.setViewport(window->drawableSize());
    renderer.setBackend(std::move(gl));
    auto& ui = world.service<platform::UiService>();
    ui.setBackend(std::move(uiGl));
    world.service<platform::EffectsService>();
    auto& effects = world.service<platform::EffectsDrawing>();
    ASSERT_TRUE(platform::attachEffectsBackend(*glView, effects, problem)) << problem;
    ASSERT_TRUE(world.loadScene(scene));
    AutoPlayer player;
    for (int frame = 0; frame < frames; ++frame) {
      // Input arrives in a fixed order: window events, then the automatic player, then the test's
      // own `drive`, all ahead of the frame that is to act on it.
      window->pumpEvents(world.service<platform::InputService>());
      if (autoplay) player.beforeFrame(world);
      if (drive) drive(world, frame);
      world.runFrame(1.0f / 60.0f);
      if (autoplay) player.afterFrame(world, 0.0);
      // Only the last frame is read back, and before the swap, since the back buffer is undefined
      // after it.
      if (frame + 1 == frames) {
        picture.width = static_cast<int>(renderer.viewport().x);
        picture.height = static_cast<int>(renderer.viewport().y);
        picture.rgb = glView->readPixels(picture.width, picture.height);
      }
      window->swap();
    }
    ASSERT_EQ(picture.rgb.size(), static_cast<std::size_t>(picture.width * picture.height * 3));
    platform::writePngBottomUp(std::string(GAME_SCREENSHOT_DIR) + "/" + name + ".png", picture.width, picture.height,
                               picture.rgb);
    // The picture is already written, so it can be looked at when a check fails. A failed ASSERT
    // inside `check` leaves only that callback, and the steps below still run.
    check(world, picture);
    // The backends go while the window's context exists, and the renderer's goes last because
    // glView points at it.
    platform::detachEffectsBackend(*glView, effects);
    ui.setBackend(nullptr);
    renderer.setBackend(nullptr);
  }
  // These statics outlive the world, so they are cleared for the next test in the same process.
  DefaultNamespace::GameplayManager::Instance.reset();
  DefaultNamespace::GameFlowManager::Instance.reset();
  platform::paths::setPersistentDataPath("");
  // With an error code passed in, a folder that can't be removed does not throw and fail the test.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// An object by name or by a path of names ("Row0/Description").
platform::SceneObject* findPath(platform::World& world, const std::string& path) {
  // The first name is looked up in the whole world and each later one under the object found so
  // far. In "Row5/UpgradeButton/UpgradeButtonLabel" the slashes are at 4 and 18, so the second
  // name has 18 - 4 - 1 = 13 characters. For the last name `next` is npos, and substr stops at the
  // end of the string. A name that isn't found gives null.
  std::size_t slash = path.find('/');
  platform::SceneObject* o = world.find(path.substr(0, slash));
  while (o && slash != std::string::npos) {
    const std::size_t next = path.find('/', slash + 1);
    platform::Transform* child = o->transform().find(path.substr(slash + 1, next - slash - 1));
    o = child ? &child->object() : nullptr;
    slash = next;
  }
  return o;
}

// Each named widget lies inside the frame and its rectangle holds drawn pixels (text or fill).
void expectWidgetsDrawn(platform::World& world, const Picture& picture, const std::vector<std::string>& names) {
  // A missing object or UiRect ends the whole check with the later names untried, while a failed
  // EXPECT goes on to the next widget.
  for (const std::string& name : names) {
    platform::SceneObject* o = findPath(world, name);
    ASSERT_TRUE(o) << name;
    const auto* rect = o->getComponent<platform::UiRect>();
    ASSERT_TRUE(rect) << name;
    const platform::Rect2 r = rect->screenRect();
    EXPECT_TRUE(inside(picture, r)) << name << " lies outside the frame";
    // Only an object that itself has a Label gets the pixel check; the others just have to lie in
    // the frame. The count must beat the height, so a label 40 pixels tall needs at least 41
    // pixels that stand out.
    if (auto* label = o->getComponent<platform::Label>()) {
      EXPECT_FALSE(label->text.empty()) << name;
      EXPECT_GT(standingOut(picture, r), static_cast<int>(r.size.y)) << name << " '" << label->text << "'";
    }
  }
}

TEST(GameScreenshot, TheMenuDrawsItsCoinsTabsRowsAndButtons) {
  playAndCheck(
      "boot", 90, false, "game_menu",
      [](platform::World& world, const Picture& picture) {
        ASSERT_EQ(world.sceneName(), "menu");
        expectWidgetsDrawn(world, picture,
                           {"CoinText", "Tab0Label", "Tab1Label", "Tab2Label", "GachaButtonLabel", "StartButtonLabel",
                            "RotateLeftButton", "RotateRightButton", "GachaButton", "StartButton", "Row0",
                            "Row5", "Row0/Description", "Row5/UpgradeButton/UpgradeButtonLabel"});
      },
      // The left eye's tab, as a person's first click.
      [](platform::World& world, int frame) {
        // The click is sent just before frame 60 runs, which leaves 30 of the 90 frames, half a
        // second, for the menu to react.
        if (frame == 60) world.service<platform::InputService>().click("Tab0");
      });
}

TEST(GameScreenshot, TheGachaShowsFourFilledCardsAndTheConfirmButton) {
  playAndCheck("gacha", 60, false, "game_gacha", [](platform::World& world, const Picture& picture) {
    std::vector<std::string> names{"ConfirmButtonLabel"};
    for (int i = 0; i < 4; ++i) {
      const std::string card = "Card" + std::to_string(i);
      // The empty part stands for the card itself, so card 0 adds Card0, Card0Stats and
      // Card0SoldToggle.
      for (const char* part : {"", "Stats", "SoldToggle"}) names.push_back(card + part);
      // A laser card names its laser; a body card shows its stats alone.
      auto* cardName = world.find(card + "Name")->getComponent<platform::Label>();
      // expectWidgetsDrawn fails on an empty label, so a card without a name must not be listed.
      if (!cardName->text.empty()) names.push_back(card + "Name");
    }
    expectWidgetsDrawn(world, picture, names);
  });
}

TEST(GameScreenshot, TenSecondsIntoTheRunShowTheCityTheCharacterAndTheHud) {
  // Boot and the menu take about two seconds before the start button's switch.
  playAndCheck("boot", 120 + 600, true, "game_city", [](platform::World& world, const Picture& picture) {
    ASSERT_EQ(world.sceneName(), "city");
    expectWidgetsDrawn(world, picture, {"TimeText", "ScoreText", "HealthBar", "ComboBar", "MoveStick", "AimStick"});
    const platform::CameraView view = world.service<platform::Renderer>().currentView();
    const platform::Vec2 size{static_cast<float>(picture.width), static_cast<float>(picture.height)};
    for (const char* name : {"Player"}) {
      platform::SceneObject* o = world.find(name);
      ASSERT_TRUE(o) << name;
      const platform::Vec3 s = platform::worldToScreenPoint(view, o->transform().position(), size);
      // A point behind the camera can still project to an x and y within the frame, so depth is
      // checked as well.
      EXPECT_GT(s.z, 0.0f) << name << " is in front of the camera";
      EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y) << name << " at " << s.x << ", " << s.y;
    }
    auto* manager = DefaultNamespace::GameplayManager::Instance.get();
    ASSERT_TRUE(manager && manager->playerLogic);
    EXPECT_TRUE(manager->playerLogic->leftConstantLight && manager->playerLogic->leftConstantLight->activeInHierarchy())
        << "the beams are on";
  });
}

}  // namespace
}  // namespace app
