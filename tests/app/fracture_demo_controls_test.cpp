// The fracture demonstration's controls in the headless runner: the slicing plane slices the
// plank on the scripted left Shift, and turning the plane and firing twice raise no error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "platform/core/log.h"

namespace app {
namespace {

TEST(FractureDemoControls, TheScriptedShiftSlicesThePlankAndTheOtherKeysRaiseNoError) {
  registerAllComponents();
  const auto script = std::filesystem::temp_directory_path() / ("demo-controls-" + std::to_string(::getpid()) + ".json");
  std::ofstream(script) << R"([{"frame": 40, "press": "Q"}, {"frame": 55, "release": "Q"},
                               {"frame": 60, "tap": "Space"}, {"frame": 70, "tap": "Space"}])";
  Options o;
  o.scene = "fracture_demo_controls";
  o.frames = 100;
  o.inputPath = script.string();
  platform::LogCapture log;
  ASSERT_EQ(runHeadless(o), 0);
  std::filesystem::remove(script);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  EXPECT_EQ(log.count(platform::log::Level::Info, "frame 30: the plank was sliced by the plane (2 objects"), 1u);
}

}  // namespace
}  // namespace app
