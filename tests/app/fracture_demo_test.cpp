// The fracture demonstration scene in the headless runner: the crate breaks on its key, the
// pre-fractured wall comes loose when the ball hits it, the plank is sliced; each is reported.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "platform/core/log.h"

namespace app {
namespace {

TEST(FractureDemo, TheRunnerReportsEachBreak) {
  registerAllComponents();
  Options o;
  o.scene = "fracture_demo";
  o.frames = 120;
  platform::LogCapture log;
  ASSERT_EQ(runHeadless(o), 0);
  EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  EXPECT_EQ(log.count(platform::log::Level::Info, "frame 30: the crate broke on the key F (12 objects"), 1u);
  EXPECT_EQ(log.count(platform::log::Level::Info, "frozen fragments released by the ball (15 objects"), 1u);
  EXPECT_EQ(log.count(platform::log::Level::Info, "frame 90: the plank was sliced by the plane (2 objects"), 1u);
}

}  // namespace
}  // namespace app
