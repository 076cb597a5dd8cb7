/*
 * Runs a whole World frame by frame and checks when input fed to the InputService becomes visible,
 * both to a component's onUpdate and to code running between frames. KeyWatcher logs what it read
 * in each frame, so a test feeds input between runFrame calls and compares the log with what it
 * expects. The last two tests watch a ValueSource2D, which reports to its listeners as frames run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../async/world_test_components.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/input/value_source_2d.h"
#include "platform/register_components.h"

namespace platform::testing {
namespace {

// Reads the input in its per-frame step, as game components do.
class KeyWatcher : public ComponentOf<KeyWatcher> {
 public:
  Key key = Key::LeftShift;
  // One entry per onUpdate, empty when nothing was read, so the position in the list is the frame
  // number.
  std::vector<std::string> frames;
  float mouseX = 0.0f;
  void onUpdate() override {
    auto& in = world().service<InputService>();
    std::string s;
    if (in.keyDown(key)) s += "down ";
    if (in.key(key)) s += "held ";
    if (in.keyUp(key)) s += "up ";
    frames.push_back(s);
    // Summed over the frames, so a movement that is lost or read twice changes the total.
    mouseX += in.axis("Mouse X");
  }
};

class InputServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before every test body, so the type names used in scene text can be resolved.
    registerPlatformComponents();
    registerServiceTestComponents();
  }
  World world;
  InputService& input() { return world.service<InputService>(); }
};

TEST_F(InputServiceTest, WhatIsFedBetweenFramesIsTheNextFramesInput) {
  auto& w = world.createObject("Slicer").addComponent<KeyWatcher>();
  world.runFrame(0.02f);
  input().press(Key::LeftShift);
  input().moveMouseBy({20, 0});
  world.runFrame(0.02f);
  EXPECT_TRUE(input().keyDown(Key::LeftShift));  // still readable after the frame
  world.runFrame(0.02f);
  input().release(Key::LeftShift);
  world.runFrame(0.02f);
  world.runFrame(0.02f);
  // Five frames: idle, pressed, still held, released, idle again. The 20 units of mouse movement
  // count once, at 0.1 each, which gives 2.0.
  EXPECT_EQ(w.frames, (std::vector<std::string>{"", "down held ", "held ", "up ", ""}));
  EXPECT_FLOAT_EQ(w.mouseX, 2.0f);
}

TEST_F(InputServiceTest, AScriptPlaysFromTheNextFrame) {
  auto& w = world.createObject("Slicer").addComponent<KeyWatcher>();
  world.runFrame(0.02f);
  // Step frames count from the next frame run, not from the world's first. The tap goes down in
  // frame 0 and up in frame 1, and the mouse step in frame 2 is the last thing to wait for.
  input().play(InputScript::fromJson(nlohmann::json::parse(R"({ "steps": [
    { "frame": 0, "tap": "LeftShift" }, { "frame": 2, "mouse": [10, 0] } ] })")));
  EXPECT_FALSE(input().scriptFinished());
  for (int i = 0; i < 3; ++i) world.runFrame(0.02f);
  EXPECT_TRUE(input().scriptFinished());
  EXPECT_EQ(w.frames, (std::vector<std::string>{"", "down held ", "up ", ""}));
  EXPECT_FLOAT_EQ(w.mouseX, 1.0f);
}

TEST_F(InputServiceTest, TouchesEndedInAFrameAreReadInThatFrame) {
  input().touchBegin(0, {100, 200});
  world.runFrame(0.02f);
  ASSERT_EQ(input().touches().size(), 1u);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
  input().touchEnd(0, {101, 200});
  world.runFrame(0.02f);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
  world.runFrame(0.02f);
  EXPECT_TRUE(input().touches().empty());
}

TEST_F(InputServiceTest, AStickSourceRaisesItsValueEveryFrameToItsBoundHandler) {
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "Player", "components": [ { "type": "Listener" } ] },
    { "id": 2, "name": "MoveStick", "components": [ { "type": "ValueSource2D", "fields": {
        "onValue": { "listeners": [ { "target": { "object": 1 }, "component": "Listener", "method": "SetValue" } ] }
    } } ] }
  ] })",
                                  "stick.json"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  auto* player = world.find("Player")->getComponent<Listener>();
  auto* stick = world.find("MoveStick")->getComponent<ValueSource2D>();
  ASSERT_TRUE(player && stick);
  for (int i = 0; i < 3; ++i) world.runFrame(0.02f);
  EXPECT_EQ(player->values, 3);  // at rest it still reports (0, 0) every frame
  EXPECT_EQ(player->lastValue, Vec2(0, 0));
  // The length is 5, so the handler gets (3/5, 4/5) = (0.6, 0.8).
  stick->setValue({3, 4});  // longer than one: shortened
  world.runFrame(0.02f);
  EXPECT_FLOAT_EQ(player->lastValue.x, 0.6f);
  EXPECT_FLOAT_EQ(player->lastValue.y, 0.8f);
  input().setStick("MoveStick", {0, -0.5f});  // scripted, by the object's name
  world.runFrame(0.02f);
  EXPECT_EQ(player->lastValue, Vec2(0, -0.5f));
  // Three frames at rest, one after setValue and one after setStick: one call per frame, none from
  // the setters themselves.
  EXPECT_EQ(player->values, 5);
}

TEST_F(InputServiceTest, TheNormalisedValueIsUnitLengthOffRest) {
  SceneObject& o = world.createObject("AimStick");
  auto& stick = o.addComponent<ValueSource2D>();
  std::vector<Vec2> normalized;
  // The lambda holds a reference to the local vector, so no frame may run once this test body has
  // returned.
  stick.onNormalizedValue.addListener([&](Vec2 v) { normalized.push_back(v); });
  world.runFrame(0.02f);
  stick.setValue({0.1f, 0});
  world.runFrame(0.02f);
  ASSERT_EQ(normalized.size(), 2u);
  EXPECT_EQ(normalized[0], Vec2(0, 0));
  // A tilt of only 0.1 already gives full length; the direction is kept and the strength is
  // dropped.
  EXPECT_EQ(normalized[1], Vec2(1, 0));
}

}  // namespace
}  // namespace platform::testing
