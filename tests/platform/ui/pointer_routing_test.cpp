/*
 * Drives buttons, a joystick and a toggle with mouse, touch, key and scripted input, and checks
 * what gets called and which touches are left to the game. The tests give input, run a frame, and
 * then read the probe, a scene component that records button calls, toggle states and joystick
 * values. Pointer positions are in the same screen pixels as the laid-out rectangles.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_service.h"
#include "ui_test_scene.h"

namespace platform::testing {
namespace {

class PointerRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTestComponents();
    ASSERT_TRUE(loadUiTestScene(world));
    probe = world.findComponent<UiProbe>();
    ASSERT_NE(probe, nullptr);
  }
  InputService& input() { return world.service<InputService>(); }
  void frame() { world.runFrame(0.02f); }
  void mouseClick(Vec2 at) {
    input().moveMouseTo(at);
    input().press(Key::Mouse0);
    // The frame between press and release lets the button see them as two steps, so one click
    // takes two frames.
    frame();
    input().release(Key::Mouse0);
    frame();
  }
  World world;
  UiProbe* probe = nullptr;
};

TEST_F(PointerRoutingTest, OnlyTheTopOfOverlappingButtonsFires) {
  mouseClick({600, 360});  // inside both; Upper comes later in the tree, so it is on top
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"upper"}));
  mouseClick({560, 360});  // inside Lower only
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"upper", "lower"}));
  mouseClick({100, 700});  // nothing there
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(PointerRoutingTest, APressThatLeavesTheButtonBeforeGoingUpIsNoClick) {
  input().moveMouseTo({560, 360});
  input().press(Key::Mouse0);
  frame();
  // The press starts on Lower and the release happens at y = 600, outside it. The move and the
  // release fall in one frame, so the position at the release has to decide.
  input().moveMouseTo({560, 600});
  input().release(Key::Mouse0);
  frame();
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(PointerRoutingTest, AButtonThatIsNotInteractableCallsNothing) {
  LogCapture log;
  mouseClick({640, 110});
  input().click("Locked");
  frame();
  EXPECT_TRUE(probe->calls.empty());
  // Made interactable by code, the same clicks call it.
  world.find("Locked")->getComponent<Button>()->interactable = true;
  mouseClick({640, 110});
  input().click("Locked");
  frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"locked", "locked"}));
  // A click refused by a locked button is not an error, unlike one that names no object.
  EXPECT_EQ(log.count(log::Level::Error), 0u);
}

TEST_F(PointerRoutingTest, ScriptedClicksByNameAndTheirLabelsReadBack) {
  std::vector<std::string> errors;
  // One step for each frame: by name, by path, and by a name that is not in the scene. The last
  // one parses without error and is reported only when it is played.
  input().play(InputScript::fromJson(nlohmann::json::parse(R"({ "steps": [
    { "frame": 0, "click": "Upper" }, { "frame": 1, "click": "Canvas/Lower" }, { "frame": 2, "click": "Nobody" } ] })"),
                                     &errors));
  EXPECT_TRUE(errors.empty());
  LogCapture log;
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"upper", "lower"}));
  EXPECT_EQ(log.count(log::Level::Error, "Nobody"), 1u);
  EXPECT_EQ(world.find("LockedLabel")->getComponent<Label>()->text, "已满级");
}

TEST_F(PointerRoutingTest, ATouchTakenByAWidgetIsNotAGameTouch) {
  input().touchBegin(0, {560, 360});   // on a button
  input().touchBegin(1, {1000, 300});  // on nothing
  frame();
  std::vector<Touch> game = input().gameTouches();
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0].fingerId, 1);
  EXPECT_EQ(input().touches().size(), 2u);
  // Still taken while it moves off the button, and when it goes up.
  input().touchMove(0, {900, 600});
  frame();
  EXPECT_EQ(input().gameTouches().size(), 1u);
  input().touchEnd(0, {900, 600});
  frame();
  ASSERT_EQ(input().gameTouches().size(), 1u);
  EXPECT_EQ(input().gameTouches()[0].fingerId, 1);
  EXPECT_TRUE(probe->calls.empty());  // it went up away from the button
  // The mouse held on a widget is marked too.
  input().moveMouseTo({560, 360});
  input().press(Key::Mouse0);
  frame();
  EXPECT_TRUE(input().state().mouseTaken());
  input().release(Key::Mouse0);
  frame();
  frame();
  EXPECT_FALSE(input().state().mouseTaken());
}

TEST_F(PointerRoutingTest, AJoystickRaisesItsValueEveryFrame) {
  Joystick* stick = world.find("Stick")->getComponent<Joystick>();
  ASSERT_NE(stick, nullptr);
  // Drops whatever was raised before, so the count at the end covers just the frames run from
  // here.
  probe->inputs.clear();
  frame();
  ASSERT_EQ(probe->inputs.size(), 1u);
  EXPECT_EQ(probe->inputs.back(), Vec2(0, 0));  // at rest

  input().touchBegin(3, {200, 200});
  frame();
  EXPECT_EQ(probe->inputs.back(), Vec2(0, 0));
  input().touchMove(3, {250, 200});  // half the range to the right
  frame();
  // 50 pixels from where the touch began, over a range of 100, gives 0.5.
  EXPECT_NEAR(probe->inputs.back().x, 0.5f, 1e-5f);
  input().touchMove(3, {200, 500});  // far past the range: length 1
  frame();
  EXPECT_NEAR(probe->inputs.back().y, 1.0f, 1e-5f);
  // 300 up is three times the range, so the length is cut to 1 while the direction stays straight
  // up.
  EXPECT_NEAR(probe->inputs.back().magnitude(), 1.0f, 1e-5f);
  frame();  // held still: raised again
  EXPECT_NEAR(probe->inputs.back().y, 1.0f, 1e-5f);
  EXPECT_EQ(input().gameTouches().size(), 0u);
  input().touchEnd(3, {200, 500});
  frame();
  EXPECT_EQ(probe->inputs.back(), Vec2(0, 0));

  input().press(Key::D);
  frame();
  EXPECT_EQ(probe->inputs.back(), Vec2(1, 0));
  input().press(Key::W);
  frame();
  // Two keys held give (1, 1), which is shortened to length 1: 1 / sqrt(2) = 0.7071 on each axis.
  EXPECT_NEAR(probe->inputs.back().x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(probe->inputs.back().y, 0.70710677f, 1e-5f);
  input().release(Key::D);
  input().release(Key::W);
  frame();
  EXPECT_EQ(probe->inputs.back(), Vec2(0, 0));
  // The nine frames since the clear: rest, touch, half, far, held, touch up, D, D with W, and keys
  // up.
  EXPECT_EQ(probe->inputs.size(), 9u);  // one a frame, never skipped
}

TEST_F(PointerRoutingTest, TheMouseDragsTheJoystickPad) {
  input().moveMouseTo({200, 200});
  input().press(Key::Mouse0);
  frame();
  input().moveMouseTo({150, 200});
  frame();
  Joystick* stick = world.find("Stick")->getComponent<Joystick>();
  EXPECT_NEAR(stick->value().x, -0.5f, 1e-5f);
  // The pad follows: moved half the range left of its rest place.
  world.service<UiService>().layout();
  // The drag moved the pad by 50, from 200 to 150; its screen rectangle is read after a fresh
  // layout.
  const Rect2 pad = world.find("Pad")->getComponent<UiRect>()->screenRect();
  EXPECT_NEAR(pad.center().x, 150.0f, 1e-3f);
  input().release(Key::Mouse0);
  frame();
  EXPECT_EQ(stick->value(), Vec2(0, 0));
}

TEST_F(PointerRoutingTest, AToggleFlipsItsGraphicAndRaisesItsEvent) {
  SceneObject* mark = world.find("SoldMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  mouseClick({1230, 670});
  EXPECT_FALSE(world.find("Sold")->getComponent<Toggle>()->isOn());
  EXPECT_FALSE(mark->activeSelf());
  input().click("Sold");
  frame();
  EXPECT_TRUE(mark->activeSelf());
  // The event carries the new state: the mouse click turns the toggle off, the click by name turns
  // it on again.
  EXPECT_EQ(probe->toggles, (std::vector<bool>{false, true}));
}

TEST_F(PointerRoutingTest, WidgetsOnInactiveObjectsAreNotHit) {
  world.find("Upper")->setActive(false);
  // With Upper active this point fires Upper; here the click falls through to Lower.
  mouseClick({600, 360});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"lower"}));
}

}  // namespace
}  // namespace platform::testing
