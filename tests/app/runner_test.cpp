/*
 * Drives option parsing, the headless runner and the edit command directly, without starting a
 * separate process. Arguments go through parseOptions behind a made-up program name, and the
 * resulting Options are handed to the run functions, whose return value is 0 on success and 1 on
 * failure. Tests that run or edit a scene register the components first and hold a temporary data
 * folder until they end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <vector>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/paths.h"

namespace app {
namespace {

// The boot scene saves a new game: into a folder of the test, not the user's own.
class TempDataFolder {
 public:
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  TempDataFolder()
      : folder_(std::filesystem::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()))) {
    platform::paths::setPersistentDataPath(folder_.string());
  }
  ~TempDataFolder() {
    platform::paths::setPersistentDataPath("");
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do; a folder that was never created is no error.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

bool parse(std::vector<const char*> args, Options& o, std::string& problem) {
  args.insert(args.begin(), "game_app");
  return parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, problem);
}

TEST(Options, ParsesTheRunnerFlags) {
  Options o;
  std::string problem;
  ASSERT_TRUE(parse({"--scene", "menu", "--frames", "20", "--dt", "0.02", "--seed", "7", "--headless"}, o, problem));
  EXPECT_EQ(o.scene, "menu");
  EXPECT_EQ(o.frames, 20);
  EXPECT_EQ(o.deltaTime, 0.02f);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.framesGiven);
  EXPECT_TRUE(o.screenshotPath.empty());
  Options windowed;
  ASSERT_TRUE(parse({"--scene", "fracture_demo", "--screenshot", "/tmp/shot.png"}, windowed, problem));
  EXPECT_EQ(windowed.screenshotPath, "/tmp/shot.png");
  EXPECT_FALSE(windowed.framesGiven);
  EXPECT_FALSE(windowed.headless);
  EXPECT_FALSE(windowed.passTimes);
  Options timed;
  ASSERT_TRUE(parse({"--autoplay", "--pass-times"}, timed, problem));
  EXPECT_TRUE(timed.passTimes);
  // Each row is parsed into fresh Options: values out of range, text that is no number, a scene
  // name that climbs out of its folder, flags without their value and an unknown flag.
  for (auto bad : std::vector<std::vector<const char*>>{
           {"--frames", "-1"}, {"--frames", "x"}, {"--dt", "0"}, {"--dt", "nan"}, {"--seed", "-3"},
           {"--scene", "../x"}, {"--scene"}, {"--what"}, {"--screenshot"}, {"--screenshot", ""}}) {
    Options b;
    EXPECT_FALSE(parse(bad, b, problem)) << bad[0];
    EXPECT_FALSE(problem.empty());
  }
}

TEST(Runner, RunsTheBootSceneAndFailsOnAMissingOne) {
  registerAllComponents();
  TempDataFolder data;
  Options o;
  o.frames = 50;
  EXPECT_EQ(runHeadless(o), 0);
  o.scene = "no_such_scene";
  EXPECT_EQ(runHeadless(o), 1);
}

TEST(Runner, TheSeedSetsTheRandomSource) {
  Options o;
  o.seed = 99;
  platform::World a, b;
  configureWorld(a, o);
  configureWorld(b, o);
  // Comparing two worlds rather than a fixed number keeps the test independent of the generator's
  // algorithm.
  EXPECT_EQ(a.random().nextBits(), b.random().nextBits());
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(Runner, TheAuthoringCommandValidatesCallsHandlersAndWritesTheSceneBack) {
  registerAllComponents();
  TempDataFolder data;
  Options o;
  std::string problem;
  std::string out = ::testing::TempDir() + "edited_boot.json";
  ASSERT_TRUE(parse({"--edit", "--scene", "boot", "--write", out.c_str()}, o, problem));
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(runEdit(o), 0);
  // Loading into a new world shows that the written file is a usable scene, beyond the return
  // value of 0.
  platform::World w;
  EXPECT_TRUE(w.loadSceneFile(out));
  EXPECT_NE(w.find("Boot"), nullptr);
  // The scene and output path stay as they were, so the call to a missing object is what turns 0
  // into 1.
  o.invoke = {"Nobody:Thing:Do"};
  EXPECT_EQ(runEdit(o), 1);
  Options bad;
  // One colon gives too few parts, two bare colons give three empty ones; both are refused while
  // parsing.
  EXPECT_FALSE(parse({"--invoke", "a:b"}, bad, problem));
  EXPECT_FALSE(parse({"--invoke", "::"}, bad, problem));
}

}  // namespace
}  // namespace app
