/*
 * Loads a scene with broken references and values, plays it, and checks that the errors name the
 * culprits while the world keeps running. Frames, a click, a key press and two draws go through
 * the broken widgets first. Only then are the log and the values the widgets fell back to read.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/ui/joystick.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_service.h"
#include "ui_test_scene.h"

namespace platform::testing {
namespace {

// No object here has id 98 or 99, so the slider's fill and the button's listener point at nothing.
constexpr const char* kBadScene = R"({ "objects": [
  { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": 2, "name": "BadSlider", "components": [
      { "type": "Slider", "fields": { "fillImage": { "object": 99, "component": "Image" }, "value": 5 } } ] },
    { "id": 3, "name": "PadlessStick", "components": [ { "type": "Joystick", "fields": { "upKey": "Nope" } } ] },
    { "id": 4, "name": "ZeroLabel", "components": [ { "type": "Label", "fields": { "text": "x", "fontSize": 0 } } ] },
    { "id": 5, "name": "BadButton", "components": [ { "type": "Button", "fields": { "onClick": { "listeners": [
      { "target": { "object": 98 }, "component": "UiProbe", "method": "HitLower" } ] } } } ] }
  ] } ] })";

TEST(BadUiSceneData, IsReportedNamingTheObjectAndPlaysOn) {
  registerUiTestComponents();
  // Starts before the load, so errors raised while the scene is read are counted too.
  LogCapture log;
  World world;
  world.loadSceneText(kBadScene, "bad_ui.json");
  for (int i = 0; i < 3; ++i) world.runFrame(0.02f);
  world.service<InputService>().click("BadButton");
  world.service<InputService>().press(Key::W);
  world.runFrame(0.02f);
  world.service<UiService>().buildDrawList();
  // Built a second time, so that a fault reported on each draw would be counted twice and fail the
  // exact counts below.
  world.service<UiService>().buildDrawList();

  EXPECT_EQ(world.find("BadSlider")->getComponent<Slider>()->value(), 1.0f);  // limited to its range
  EXPECT_EQ(world.find("BadSlider")->getComponent<Slider>()->fill(), nullptr);
  Joystick* stick = world.find("PadlessStick")->getComponent<Joystick>();
  EXPECT_EQ(stick->value(), Vec2(0, 0));  // its only named key is unknown
  EXPECT_EQ(world.find("ZeroLabel")->getComponent<Label>()->effectiveFontSize(), Label::kDefaultFontSize);

  EXPECT_GE(log.count(log::Level::Error, "99"), 1u);  // the missing widget, by the scene reader
  EXPECT_EQ(log.count(log::Level::Error, "'PadlessStick' has no pad"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "no key named 'Nope'"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "'ZeroLabel': font size"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "HitLower"), 1u);  // the click's binding has no target
}

}  // namespace
}  // namespace platform::testing
