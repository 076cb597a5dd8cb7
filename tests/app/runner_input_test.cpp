/*
 * Writes small input scripts to the temporary folder and has the runner play them against the
 * showcase scene. The first test sets up the world and steps it frame by frame, so it can read the
 * joystick afterwards; the second goes through the whole headless run and the option parser. Both
 * judge bad input by the captured log, because neither an unknown step nor a missing file stops
 * the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/register_all.h"
#include "app/runner.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/joystick.h"

namespace app {
namespace {

// The stream is a temporary, closed at the end of its statement, so the file is complete when the
// path is returned. The caller removes it.
std::string writeScript(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path.string();
}

// The headless runner plays a scripted input: widgets by name and keys, as a player would.
TEST(RunnerInput, PlaysAScriptThatClicksWidgetsAndDrivesAJoystick) {
  registerAllComponents();
  Options o;
  o.scene = "ui_showcase";
  o.inputPath = writeScript("ui_runner_input.json", R"({ "steps": [
    { "frame": 0, "press": "W" }, { "frame": 1, "click": "UpgradeButton" }, { "frame": 1, "click": "LockedButton" },
    { "frame": 2, "frobnicate": 1 } ] })");
  platform::LogCapture log;
  platform::World world;
  configureWorld(world, o);
  ASSERT_TRUE(loadAndReport(world, o));
  // Frames 0, 1 and 2, just enough to reach the last step.
  for (int i = 0; i < 3; ++i) world.runFrame(o.deltaTime);
  const auto* stick = world.find("MoveStick")->getComponent<platform::Joystick>();
  // W is pressed at frame 0 and not released, so the stick still points fully up.
  EXPECT_EQ(stick->value(), platform::Vec2(0, 1));
  EXPECT_EQ(log.count(platform::log::Level::Error), 1u);  // the step that does nothing known
  // Steps are counted from zero: the unknown one is fourth in the list.
  EXPECT_EQ(log.count(platform::log::Level::Error, "step 3"), 1u);
  std::filesystem::remove(o.inputPath);
}

TEST(RunnerInput, AMissingScriptIsReportedAndTheRunGoesOn) {
  registerAllComponents();
  Options o;
  o.scene = "ui_showcase";
  o.frames = 3;
  o.inputPath = "/nonexistent/input.json";
  platform::LogCapture log;
  EXPECT_EQ(runHeadless(o), 0);
  EXPECT_EQ(log.count(platform::log::Level::Error, "cannot be read"), 1u);
  Options parsed;
  std::string problem;
  const char* args[] = {"game_app", "--input", "steps.json"};
  ASSERT_TRUE(parseOptions(3, const_cast<char**>(args), parsed, problem));
  EXPECT_EQ(parsed.inputPath, "steps.json");
}

}  // namespace
}  // namespace app
