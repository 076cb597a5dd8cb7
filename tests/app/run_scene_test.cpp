// The run scene played headless for a minute of game time: it ends by time and saves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "scratch_game_state.h"
#include "game/progression/game_flow_manager.h"
#include "game/progression/save_data.h"
#include "game/progression/save_writer.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/io/paths.h"

namespace app {
namespace {

// Once the saves queued so far are written.
std::optional<ino_t> inodeOf(const std::string& path) {
  // Saves are queued, so the file is settled just after this wait. The inode serves as the file's
  // identity: a save that puts a new file in place of the old one changes it, even if the contents
  // are equal. A missing file gives nullopt.
  DefaultNamespace::save_writer::finishPending();
  // The word struct is needed because stat is also the name of the function called next.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_ino;
}

TEST(RunScene, AMinuteOfGameTimeEndsTheRunByTimeAndSavesTheCredit) {
  // Declared outside the inner block, so the world is gone before the scratch state is.
  const ScratchGameState scratch("run-scene-test");
  registerAllComponents();
  {
    platform::LogCapture log;
    platform::World world;
    Options options;
    options.scene = "run";
    options.deltaTime = 1.0f / 60.0f;
    configureWorld(world, options);
    ASSERT_TRUE(world.loadScene("run"));
    // Read after loading the scene, which is what sets both instances.
    auto* manager = DefaultNamespace::GameplayManager::Instance.get();
    auto* flow = DefaultNamespace::GameFlowManager::Instance.get();
    ASSERT_TRUE(manager && flow);
    const auto newGameFile = inodeOf(DefaultNamespace::SaveData::SaveFilePath());
    ASSERT_TRUE(newGameFile);

    // 3590 frames are about 59.8 seconds, ten frames short of the minute, so the run must still be
    // on.
    for (int i = 0; i < 3590; ++i) world.runFrame(options.deltaTime);
    EXPECT_FALSE(manager->isGameOver());
    ASSERT_TRUE(manager->playerLogic);
    EXPECT_GT(manager->playerLogic->currentHealth(), 0.0f) << "the run ends by time, not by health";
    int frames = 3590;
    // The limit of 3700 ends the loop if the game over doesn't come; the checks after it then fail
    // instead of the test hanging.
    while (!manager->isGameOver() && frames < 3700) {
      world.runFrame(options.deltaTime);
      ++frames;
    }
    EXPECT_TRUE(manager->isGameOver());
    // One frame of tolerance, because 1/60 has no exact float value and the summed time can cross
    // the minute a frame early or late.
    EXPECT_NEAR(frames, 3600, 1) << "a minute of 60 frames a second";
    EXPECT_EQ(manager->timeText->text, "0:00");
    EXPECT_EQ(log.count(platform::log::Level::Info, "Game over:"), 1u);

    EXPECT_NE(inodeOf(DefaultNamespace::SaveData::SaveFilePath()), newGameFile) << "written again at game over";
    std::optional<DefaultNamespace::SaveData> onDisk = DefaultNamespace::SaveData::LoadState();
    ASSERT_TRUE(onDisk);
    // The run began from a new save, so the stored totals equal what this one run earned.
    EXPECT_EQ(onDisk->coin, manager->earnedLightCoins);
    EXPECT_EQ(onDisk->totalScore, manager->score);

    // The run goes on until the switch back, which the game-over feedback makes after its fade.
    for (int i = 0; i < 120; ++i) world.runFrame(options.deltaTime);
    EXPECT_EQ(world.sceneName(), "menu");
    // The manager went with its scene. The raw pointer taken at the start must not be used from
    // here on, so the check goes through Instance.
    EXPECT_FALSE(DefaultNamespace::GameplayManager::Instance);
    EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  }
}

TEST(RunScene, ItsCoinExplosionAndBurnTemplatesWorkWithTheManager) {
  const ScratchGameState scratch("run-scene-parts");
  registerAllComponents();
  {
    platform::LogCapture log;
    platform::World world;
    ASSERT_TRUE(world.loadScene("run"));
    world.runFrame(0.02f);
    auto* manager = DefaultNamespace::GameplayManager::Instance.get();
    ASSERT_TRUE(manager && manager->playerLogic);
    // Only the burn started here: the beams' own rolls are off.
    manager->playerLogic->leftLightBurnProbability = manager->playerLogic->rightLightBurnProbability = 0.0f;
    // The full pools, counted before anything is taken from them, to compare with the counts after
    // the effects.
    EXPECT_EQ(manager->idleExplosions(), 10);
    EXPECT_EQ(manager->idleBurnSpheres(), 10);
    EXPECT_EQ(manager->idleLightCoins(), 50);

    // Half a unit from the player, close enough for the three coins to be collected within the
    // frames below. The explosion and the burn are placed five units further on.
    const platform::Vec3 at = manager->playerLogic->transform().position() + platform::Vec3(0.5f, 0, 0);
    manager->SpawnLightCoin(at, 3);
    manager->CallExplosion(at + platform::Vec3(0, 0, 5), 2.0f, 5.0f, DefaultNamespace::GameplayManager::ExplosionFeedbackType::Big);
    manager->CallBurn(at + platform::Vec3(0, 0, 5), 0.5);
    manager->AddScore(100.0f, "Object");
    // 60 frames of 0.02 make 1.2 seconds, enough for an effect of one second to end and return to
    // its pool.
    for (int i = 0; i < 60; ++i) world.runFrame(0.02f);
    EXPECT_EQ(manager->earnedLightCoins, 3);
    EXPECT_EQ(manager->earnedCoinText->text, "3");
    EXPECT_EQ(manager->idleExplosions(), 10) << "back after the effect's second";
    EXPECT_EQ(manager->idleBurnSpheres(), 10);
    EXPECT_EQ(manager->scoreText->text, "100");
    EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
    EXPECT_EQ(log.count(platform::log::Level::Warning), 0u);
  }
}

}  // namespace
}  // namespace app
