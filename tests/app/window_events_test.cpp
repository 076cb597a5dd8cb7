// The window's events as the input sees them; the events are made up here, no display is opened.
#include "app/window_events.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input_service.h"

namespace app {
namespace {

using platform::Key;
using platform::Vec2;

// The event starts zeroed, so fields not set here, such as the modifiers, read as none.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// Positions are in window points from the top left; SDL marks mouse events made from touches by
// the id in which.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as points.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Each test gets a new fixture, so no held key or changed geometry carries over. The world has to
// be declared before input, which refers to a service inside it.
struct WindowEvents : ::testing::Test {
  platform::World world;
  platform::InputService& input = world.service<platform::InputService>();
  WindowGeometry geometry;  // 1280x720, one pixel a point

  // The result says whether to go on: false for Escape or a quit event. Tests run a frame after
  // feeding, before they read the input.
  bool feed(const SDL_Event& e) { return feedWindowEvent(e, geometry, input); }
};

TEST_F(WindowEvents, KeysPressAndReleaseAndEscapeOrClosingStops) {
  EXPECT_TRUE(feed(keyEvent(SDL_KEYDOWN, SDLK_f)));
  world.runFrame(0.02f);
  EXPECT_TRUE(input.keyDown(Key::F));
  EXPECT_TRUE(feed(keyEvent(SDL_KEYDOWN, SDLK_f, true)));  // a repeat is no new press
  world.runFrame(0.02f);
  // keyDown holds for the frame of the press alone, while key stays true until the release.
  EXPECT_FALSE(input.keyDown(Key::F));
  EXPECT_TRUE(input.key(Key::F));
  EXPECT_TRUE(feed(keyEvent(SDL_KEYUP, SDLK_f)));
  world.runFrame(0.02f);
  EXPECT_TRUE(input.keyUp(Key::F));

  EXPECT_FALSE(feed(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(feed(quit));
}

TEST_F(WindowEvents, MouseMovesFromTheTopLeftToTheBottomLeftOriginAndFeedsTheMouseAxes) {
  feed(mouseMotion(100, 20));
  world.runFrame(0.02f);
  // The height is 720, so 20 points below the top becomes y = 720 - 20 = 700.
  EXPECT_EQ(input.state().mousePosition(), (Vec2{100, 700}));
  feed(mouseMotion(110, 40));
  world.runFrame(0.02f);
  // y went from 700 to 680: moving down the window gives a negative delta.
  EXPECT_EQ(input.state().mouseDelta(), (Vec2{10, -20}));
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 10 * input.state().mouseSensitivity);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), -20 * input.state().mouseSensitivity);
  // The mouse copy of a touch is left out.
  feed(mouseMotion(500, 500, SDL_TOUCH_MOUSEID));
  world.runFrame(0.02f);
  EXPECT_EQ(input.state().mousePosition(), (Vec2{110, 680}));

  feed(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 640, 360));
  world.runFrame(0.02f);
  EXPECT_TRUE(input.keyDown(Key::Mouse1));
  // No motion event came before, so the position is taken from the button event itself.
  EXPECT_EQ(input.state().mousePosition(), (Vec2{640, 360}));
  feed(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 640, 360));
  world.runFrame(0.02f);
  EXPECT_TRUE(input.keyUp(Key::Mouse1));
}

TEST_F(WindowEvents, ScaledDisplaysGiveDrawablePixels) {
  geometry.drawableSize = {2560, 1440};
  // The scale is 2560 / 1280 = 2, giving x = 100 * 2 and y = 1440 - 20 * 2.
  EXPECT_EQ(geometry.toScreen({100, 20}), (Vec2{200, 1400}));
  EXPECT_EQ(geometry.fingerToScreen({0.25f, 0.0f}), (Vec2{640, 1440}));
  geometry.windowSize = {0, 0};  // a window being made has no size yet
  // Without a window size the scale counts as 1 instead of dividing by zero: y = 1440 - 1.
  EXPECT_EQ(geometry.toScreen({1, 1}), (Vec2{1, 1439}));
}

TEST_F(WindowEvents, FingersBecomeTouches) {
  feed(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  world.runFrame(0.02f);
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].fingerId, 7);
  EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Began);
  // x = 0.5 * 1280 and y = (1 - 0.25) * 720 = 540.
  EXPECT_EQ(input.touches()[0].position, (Vec2{640, 540}));
  feed(fingerEvent(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  world.runFrame(0.02f);
  EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Moved);
  EXPECT_EQ(input.touches()[0].position, (Vec2{640, 360}));
  feed(fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.5f));
  world.runFrame(0.02f);
  // A lifted finger is still listed in the frame it ends, so that readers can see the Ended phase.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, platform::TouchPhase::Ended);
}

}  // namespace
}  // namespace app
