/*
 * Drives InputState and InputScript directly, without a world, so the tests decide where a frame
 * ends by calling endFrame. What is fed before that call belongs to the current frame. endFrame
 * clears key edges and mouse movement and drops finished touches, while held keys, set axes and
 * the mouse position carry over. The script tests turn JSON steps into a script, apply it by frame
 * number, and check that bad steps end up in the error list and not in the script.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/input/input_script.h"
#include "platform/input/input_state.h"

using namespace platform;

TEST(InputState, KeysGoDownAreHeldAndGoUpByFrame) {
  InputState in;
  in.press(Key::LeftShift);
  EXPECT_TRUE(in.keyDown(Key::LeftShift));
  EXPECT_TRUE(in.key(Key::LeftShift));
  EXPECT_FALSE(in.keyUp(Key::LeftShift));
  in.endFrame();
  in.press(Key::LeftShift);  // a repeat from the window is not a new press
  EXPECT_FALSE(in.keyDown(Key::LeftShift));
  EXPECT_TRUE(in.key(Key::LeftShift));
  in.endFrame();
  in.release(Key::LeftShift);
  EXPECT_FALSE(in.key(Key::LeftShift));
  EXPECT_TRUE(in.keyUp(Key::LeftShift));
  in.endFrame();
  EXPECT_FALSE(in.keyUp(Key::LeftShift));
}

// Down and up are remembered apart from the held state, so a tap shorter than a frame is not lost.
// Code that asks only key() would miss it.
TEST(InputState, APressAndReleaseWithinOneFrameIsBothDownAndUp) {
  InputState in;
  in.press(Key::Space);
  in.release(Key::Space);
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.key(Key::Space));
}

TEST(InputState, KeyNoneAndOutOfRangeKeysReadUp) {
  InputState in;
  in.press(Key::None);
  // Casts can produce values above and below the enum's range. Pressing or reading them must have
  // no effect and must not reach outside the key storage.
  in.press(static_cast<Key>(99999));
  EXPECT_FALSE(in.keyDown(Key::None));
  EXPECT_FALSE(in.key(static_cast<Key>(99999)));
  EXPECT_FALSE(in.key(static_cast<Key>(-3)));
}

TEST(InputState, KeyNamesRoundTrip) {
  for (Key k : {Key::Q, Key::E, Key::W, Key::LeftShift, Key::Space, Key::Alpha1, Key::Mouse0, Key::UpArrow}) {
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  }
  // Names are matched without regard to case here, and an unknown name gives None instead of
  // failing.
  EXPECT_EQ(keyFromName("q"), Key::Q);
  EXPECT_EQ(keyFromName("NoSuchKey"), Key::None);
}

TEST(InputState, MouseAxesAreThisFramesMovementTimesTheSensitivity) {
  InputState in;
  in.moveMouseTo({100, 100});  // the first position is not a movement
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  in.moveMouseTo({110, 96});
  // The moves add up to (10, -4) + (5, 0) = (15, -4), and a sensitivity of 0.1 makes that 1.5 and
  // -0.4. A relative move also shifts the position, from (110, 96) to (115, 96).
  in.moveMouseBy({5, 0});
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -0.4f);
  in.endFrame();
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  EXPECT_EQ(in.mousePosition(), Vec2(115, 96));
}

TEST(InputState, SetAxesOverrideAndPersistUntilCleared) {
  InputState in;
  // A set value is returned as it is, without the sensitivity, and outlives endFrame, unlike real
  // movement.
  in.setAxis("Mouse X", 2.0f);
  in.setAxis("Zoom", -1.0f);
  in.endFrame();
  EXPECT_EQ(in.axis("Mouse X"), 2.0f);
  EXPECT_EQ(in.axis("Zoom"), -1.0f);
  // Once cleared, the axis follows the mouse again, which has not moved.
  in.clearAxis("Mouse X");
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  EXPECT_EQ(in.axis("Unknown axis"), 0.0f);
}

TEST(InputState, KeyAxes) {
  InputState in;
  in.press(Key::D);
  in.press(Key::W);
  // Letters and arrows feed the same axis, so W (+1) and DownArrow (-1) cancel to 0.
  in.press(Key::DownArrow);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  // D is let go first so that A alone decides the axis.
  in.release(Key::D);
  in.press(Key::A);
  EXPECT_EQ(in.axis("Horizontal"), -1.0f);
}

TEST(InputState, TouchesCarryIndexPhaseAndPosition) {
  InputState in;
  in.touchBegin(7, {10, 20});
  // Touches are listed in the order they were put down, not by finger id: finger 7 is index 0 and
  // finger 3 is index 1.
  in.touchBegin(3, {50, 60});
  in.touchMove(7, {12, 25});  // still "began" in the frame it was put down
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, Vec2(12, 25));
  EXPECT_EQ(in.touch(1).fingerId, 3);
  in.endFrame();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  in.touchMove(3, {55, 60});
  in.touchEnd(7, {12, 25});
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(1).deltaPosition, Vec2(5, 0));
  in.endFrame();
  // The ended touch is gone, so finger 3 has moved from index 1 to index 0. An index holds only
  // within a frame; follow a finger by its fingerId.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 3);
  EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0, 0));
  in.touchCancel(3);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  in.touchMove(42, {0, 0});  // an unknown finger is ignored
  in.endFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputScript, FeedsItsStepsByFrame) {
  // The steps are out of frame order on purpose. The last three are bad (unknown key, unknown
  // phase, no frame) and give one error each without spoiling the others.
  const auto json = nlohmann::json::parse(R"({ "steps": [
    { "frame": 1, "tap": "LeftShift" },
    { "frame": 0, "press": "Q" },
    { "frame": 2, "release": "Q" },
    { "frame": 0, "axis": "Mouse X", "value": 1.5 },
    { "frame": 1, "axis": "Mouse X", "value": null },
    { "frame": 0, "touch": 0, "phase": "began", "position": [100, 200] },
    { "frame": 1, "touch": 0, "phase": "ended", "position": [100, 200] },
    { "frame": 0, "stick": "MoveStick", "value": [0, 1] },
    { "frame": 0, "press": "NoSuchKey" },
    { "frame": 0, "touch": 0, "phase": "wiggled", "position": [1, 1] },
    { "press": "Q" }
  ] })");
  std::vector<std::string> errors;
  InputScript script = InputScript::fromJson(json, &errors);
  EXPECT_EQ(errors.size(), 3u);
  // The highest frame of the accepted steps, not the frame of the step listed last.
  EXPECT_EQ(script.lastFrame(), 2u);

  InputState in;
  script.apply(0, in);
  EXPECT_TRUE(in.keyDown(Key::Q));
  EXPECT_EQ(in.axis("Mouse X"), 1.5f);
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.scriptedStick("MoveStick"), Vec2(0, 1));
  // The caller ends the frame between two apply calls; otherwise the edges of frame 0 would still
  // show in frame 1.
  in.endFrame();
  script.apply(1, in);
  EXPECT_TRUE(in.keyDown(Key::LeftShift));
  EXPECT_TRUE(in.key(Key::Q));
  // The null value in frame 1 clears the axis that frame 0 had set.
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  in.endFrame();
  script.apply(2, in);
  // No step in frame 2 names LeftShift: the tap in frame 1 brings its own release one frame later.
  EXPECT_TRUE(in.keyUp(Key::LeftShift));
  EXPECT_TRUE(in.keyUp(Key::Q));
}

TEST(InputScript, MalformedScriptsGiveErrorsNotCrashes) {
  // Each text is valid JSON, since parse would throw otherwise; only the shape or the types are
  // wrong. Such a step is left out whole, not given default values.
  for (const char* text : {R"(42)", R"({"steps": 3})", R"({})", R"([{"frame": -1, "press": "Q"}])",
                           R"([{"frame": 1, "mouse": [1]}])", R"([{"frame": 1, "stick": 5}])",
                           R"([{"frame": 1, "touch": 0, "phase": 3, "position": [1, 1]}])",
                           R"([{"frame": 1, "axis": "Zoom", "value": "far"}])", R"([{"frame": 2.5, "tap": "Q"}])"}) {
    std::vector<std::string> errors;
    InputScript script = InputScript::fromJson(nlohmann::json::parse(text), &errors);
    EXPECT_EQ(script.size(), 0u) << text;
    EXPECT_FALSE(errors.empty()) << text;
  }
}

TEST(InputScript, FilesThatAreMissingOrNotJsonGiveOneError) {
  // One list serves all the calls. Errors are appended, so the count is 1 for the missing file, 2
  // after the broken one, and still 2 after the good one.
  std::vector<std::string> errors;
  EXPECT_EQ(InputScript::fromFile("/nonexistent/script.json", &errors).size(), 0u);
  const std::string bad = ::testing::TempDir() + "/not_json_script.json";
  {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(bad) << "{ steps: ";
  }
  EXPECT_EQ(InputScript::fromFile(bad, &errors).size(), 0u);
  EXPECT_EQ(errors.size(), 2u);
  const std::string good = ::testing::TempDir() + "/script.json";
  {
    std::ofstream(good) << R"({"steps": [{"frame": 0, "press": "E"}]})";
  }
  EXPECT_EQ(InputScript::fromFile(good, &errors).size(), 1u);
  EXPECT_EQ(errors.size(), 2u);
}
