// Saves written by the save worker: in order, finished before the process or the world ends,
// failures logged, and the refused-file rules kept.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "game/progression/save_document.h"
#include "game/progression/save_file.h"
#include "game/progression/save_writer.h"
#include "game_flow_fixture.h"
#include "platform/async/background_worker.h"
#include "platform/core/log.h"
#include "platform/io/files.h"

using namespace DefaultNamespace;
using DefaultNamespace::test_support::GameFlowTest;
namespace fs = std::filesystem;

namespace {

// Keeps the save worker busy until released (or destroyed), so that saves posted meanwhile are
// still queued.
class HeldSaves {
 public:
  HeldSaves() {
    save_writer::worker().post([gate = release_.get_future().share()] { gate.wait(); });
  }
  ~HeldSaves() { letGo(); }
  void letGo() {
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> release_;
  bool released_ = false;
};

SaveData withCoins(int coins) {
  SaveData data;
  data.coin = coins;
  return data;
}

// The save file's text as it is on disk now, without waiting for queued saves.
std::string onDiskNow(const std::string& folder) {
  return platform::files::readText(save_file::pathIn(folder)).value_or("<missing>");
}

}  // namespace

TEST_F(GameFlowTest, TwoQuickSavesLeaveTheSecondAndAWaitedSaveComesAfterTheQueuedOnes) {
  {
    HeldSaves held;
    withCoins(1).SaveStateInBackground();
    withCoins(2).SaveStateInBackground();
    EXPECT_EQ(onDiskNow(SaveData::SavePath()), "<missing>") << "queued, not written on the frame";
  }
  EXPECT_EQ(fileText(), saveDataToText(withCoins(2)));

  HeldSaves held;
  withCoins(3).SaveStateInBackground();
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    held.letGo();
  });
  EXPECT_TRUE(withCoins(4).SaveState());
  release.join();
  EXPECT_EQ(onDiskNow(SaveData::SavePath()), saveDataToText(withCoins(4))) << "written when SaveState returns";
  ASSERT_TRUE(SaveData::LoadState());
  EXPECT_EQ(SaveData::LoadState()->coin, 4);
}

TEST_F(GameFlowTest, ASaveQueuedWhenTheWorldGoesIsOnDiskAfterwards) {
  restart();
  ASSERT_TRUE(loadFlowScene());
  SaveData& progress = GameFlowManager::Instance->saveData;
  progress.coin = 77;
  const std::string expected = saveDataToText(progress);
  {
    HeldSaves held;
    progress.SaveStateInBackground();
    std::thread release([&held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      held.letGo();
    });
    world_.reset();  // the window closed: the game-flow object goes with the world
    EXPECT_EQ(onDiskNow(SaveData::SavePath()), expected);
    release.join();
  }
}

TEST(SaveWriterExit, ASaveQueuedRightBeforeTheProcessExitsIsOnDisk) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again from the top: it finds the parent's folder in its environment.
  constexpr const char* kFolderVariable = "SAVE_WRITER_EXIT_TEST_FOLDER";
  if (!std::getenv(kFolderVariable)) {
    const fs::path folder = fs::temp_directory_path() / ("save-writer-exit-" + std::to_string(::getpid()));
    ::setenv(kFolderVariable, folder.c_str(), 1);
  }
  const std::string folder = std::getenv(kFolderVariable);
  EXPECT_EXIT(
      {
        save_writer::worker().post([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        save_writer::post(folder, saveDataToText(withCoins(42)));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(onDiskNow(folder), saveDataToText(withCoins(42)));
  std::error_code ec;
  fs::remove_all(folder, ec);
  ::unsetenv(kFolderVariable);
}

TEST_F(GameFlowTest, BackgroundSavesLogTheirFailuresAndKeepTheRefusedFileRules) {
  // The folder cannot be made: a file stands where it should be.
  const std::string data = platform::paths::persistentDataPath();
  ASSERT_TRUE(platform::files::writeAtomic(platform::paths::join(data, "SaveData"), "not a folder"));
  {
    platform::LogCapture log;
    withCoins(5).SaveStateInBackground();
    save_writer::finishPending();
    EXPECT_EQ(log.count(platform::log::Level::Error, "Cannot create the save folder"), 1u);
  }
  ASSERT_TRUE(platform::files::removeFile(platform::paths::join(data, "SaveData")));

  // A refused main file stays as it is; the save goes to the fallback.
  writeFile("refused");
  save_file::refuse(saveFile());
  {
    platform::LogCapture log;
    withCoins(6).SaveStateInBackground();
    save_writer::finishPending();
    EXPECT_EQ(log.count(platform::log::Level::Warning, "holds a refused save file"), 1u);
  }
  EXPECT_EQ(fileText(), "refused");
  EXPECT_EQ(platform::files::readText(SaveData::FallbackSaveFilePath()), saveDataToText(withCoins(6)));
  ASSERT_TRUE(platform::files::removeFile(saveFile()));
  EXPECT_FALSE(save_file::isRefused(saveFile()));
}
