// The window run's closing lines: frames a second and frame times scene by scene, and where a
// frame's time went when the passes were timed.
#include "app/frame_report.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameReport, OneLineAScene_InTheOrderEntered_WithRateTimesAndProcessorTime) {
  FrameReport report;
  for (int i = 0; i < 10; ++i) report.add("menu", 0.010, 0.020);
  // Four city frames of 25 ms and one of 100 ms: 200 ms for 5 frames.
  for (int i = 0; i < 4; ++i) report.add("city", 0.025, 0.100);
  report.add("city", 0.100, 0.400);
  report.add("menu", 0.010, 0.020);
  const std::vector<std::string> lines = report.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "window frames: scene 'menu' 11 frames at 100.0 frames a second (frame ms median 10.0, p99 10.0, max 10.0; "
            "processor ms median 20.0)");
  EXPECT_EQ(lines[1],
            "window frames: scene 'city' 5 frames at 25.0 frames a second (frame ms median 25.0, p99 100.0, max 100.0; "
            "processor ms median 100.0)");
}

TEST(FrameReport, TimedPartsAddALineForTheScenesThatHaveThem) {
  FrameReport report;
  report.add("menu", 0.010, 0.010);
  for (double shadow : {0.004, 0.002, 0.003}) report.add("city", 0.030, 0.200, FrameParts{shadow, 0.020, 0.001, 0.002, 0.0005});
  const std::vector<std::string> lines = report.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "window frame parts: scene 'city' ms median: shadow 3.0, lit 20.0, resolve 1.0, rest 2.0, swap 0.5");
  EXPECT_TRUE(FrameReport().lines().empty());
}

}  // namespace
}  // namespace app
