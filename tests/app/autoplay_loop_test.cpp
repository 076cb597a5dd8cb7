// The whole loop played by the automatic player at a fixed seed, headless: boot, menu, upgrade,
// gacha, confirmation, a run to game over and the menu again; the save file then holds the
// balance the run began with plus the run's coins, and the score before it plus the run's score.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/options.h"
#include "app/register_all.h"
#include "app/runner.h"
#include "scratch_game_state.h"
#include "game/progression/game_flow_manager.h"
#include "game/progression/save_data.h"
#include "game/run/gameplay_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/io/paths.h"

namespace app {
namespace {

using DefaultNamespace::GameFlowManager;
using DefaultNamespace::SaveData;

// A save with enough coins for an upgrade and a gacha, made by the boot scene's new game.
void writeRichSave(const Options& options, std::int32_t coins, float score) {
  platform::World world;
  configureWorld(world, options);
  ASSERT_TRUE(world.loadScene("boot"));
  ASSERT_TRUE(GameFlowManager::Instance);
  GameFlowManager::Instance->saveData.coin = coins;
  GameFlowManager::Instance->saveData.totalScore = score;
  ASSERT_TRUE(GameFlowManager::Instance->saveData.SaveState());
}

TEST(AutoplayLoop, TheWholeLoopComesBackToTheMenuAndTheSaveAddsUp) {
  const ScratchGameState scratch("autoplay-loop-test");
  registerAllComponents();
  Options options;
  options.seed = 7;
  constexpr std::int32_t kStartCoins = 1000;
  constexpr float kStartScore = 250.0f;
  writeRichSave(options, kStartCoins, kStartScore);
  GameFlowManager::Instance.reset();
  {
    platform::LogCapture log;
    platform::World world;
    configureWorld(world, options);
    ASSERT_TRUE(world.loadScene("boot"));
    AutoPlayer player;
    for (int i = 0; i < 12000 && !player.finished(); ++i) {
      player.beforeFrame(world);
      world.runFrame(1.0f / 60.0f);
      player.afterFrame(world, 0.0);
    }
    ASSERT_TRUE(player.finished()) << "the loop came round to the menu";
    EXPECT_EQ(player.scenes(), (std::vector<std::string>{"boot", "menu", "gacha", "menu", "city", "menu"}));
    EXPECT_EQ(world.sceneName(), "menu");
    EXPECT_LT(player.coinAtRunStart(), kStartCoins) << "the upgrade and the gacha were paid for";
    EXPECT_EQ(player.scoreAtRunStart(), kStartScore);
    EXPECT_GT(player.objectsDestroyed(), 0);
    EXPECT_GT(player.coinsCredited(), 0);

    std::optional<SaveData> onDisk = SaveData::LoadState();
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->coin, player.coinAtRunStart() + player.coinsCredited());
    EXPECT_EQ(onDisk->totalScore, kStartScore + player.scoreCredited());
    EXPECT_EQ(GameFlowManager::Instance->saveData.coin, onDisk->coin);
    EXPECT_EQ(log.count(platform::log::Level::Error), 0u);
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A copy of the shipped assets where one scene file is replaced by the given text.
std::filesystem::path assetsWith(const std::string& scene, const std::string& text) {
  const auto root = std::filesystem::temp_directory_path() / ("bad-scene-assets-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::copy(GAME_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
  std::ofstream(root / "scenes" / (scene + ".json")) << text;
  return root;
}

TEST(BadScene, AMalformedCityFallsBackToTheMenuAndAMalformedMenuStopsTheGame) {
  const auto folder = std::filesystem::temp_directory_path() / ("bad-scene-save-" + std::to_string(::getpid()));
  platform::paths::setPersistentDataPath(folder.string());
  registerAllComponents();
  struct Case {
    std::string scene, text;
    int exitCode;
    const char* sceneAtEnd;
  };
  for (const Case& c : {Case{"city", "{ \"objects\": [ {", 0, "menu"}, Case{"boot", "not json", 0, "menu"},
                        Case{"menu", "[]]", 1, nullptr}}) {
    SCOPED_TRACE(c.scene);
    const auto root = assetsWith(c.scene, c.text);
    Options options;
    options.assetsRoot = root.string();
    options.autoplay = true;
    options.framesGiven = true;
    options.frames = 400;
    platform::LogCapture log;
    platform::World world;
    configureWorld(world, options);
    const bool loaded = loadAndReport(world, options);
    int code = loaded ? 0 : 1;
    if (loaded) {
      for (int i = 0; i < 400 && code == 0; ++i) {
        world.runFrame(1.0f / 60.0f);
        // Into the broken run, again and again: each time it comes back to the menu.
        if (c.scene == "city" && world.sceneName() == "menu" && i > 60)
          world.service<platform::InputService>().click("StartButton");
        if (!fallBackToMenu(world)) code = 1;
      }
    }
    EXPECT_EQ(code, c.exitCode);
    if (c.sceneAtEnd) {
      EXPECT_EQ(world.sceneName(), c.sceneAtEnd);
    }
    EXPECT_GE(log.count(platform::log::Level::Error, c.scene + ".json"), 1u) << "the bad file names itself";
    if (c.exitCode == 0) {
      EXPECT_GE(log.count(platform::log::Level::Warning, "back to the menu"), 1u);
    }
    DefaultNamespace::GameplayManager::Instance.reset();
    GameFlowManager::Instance.reset();
    std::filesystem::remove_all(root);
  }
  platform::paths::setPersistentDataPath("");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace app
