// The run manager's start-up, timer and game over, driven by the frame loop.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

using RunTimer = RunSceneTest;

// Steps the run manager frame by frame and checks how the time runs out, that game over takes
// effect a single time, and what reaches the save file. Values that start-up must see are set
// between build and activate; values earned during a run are written afterwards. Plays of the main
// menu feedback show whether game over has acted. Where times are compared for equality the step
// is 0.25 s, which binary numbers hold exactly: 90 - 0.25 is 89.75, shown as 1:29 because the
// fraction is dropped.
TEST_F(RunTimer, TakesTheRunLengthFromTheGameFlowObjectAndShowsItCountingDown) {
  build();
  activate();
  EXPECT_EQ(GameplayManager::Instance.get(), manager);
  EXPECT_EQ(manager->timeLeft, 90.0);
  frames(1, 0.25f);
  EXPECT_EQ(manager->timeLeft, 89.75);
  EXPECT_EQ(manager->timeText->text, "1:29");
  EXPECT_FALSE(manager->isGameOver());
}

TEST_F(RunTimer, AFrameThatBringsTheTimeExactlyToZeroEndsTheRunInThatFrame) {
  build();
  // Start-up takes the run length from here, so it must be set before activate.
  GameFlowManager::Instance->gameTime = 0.5;
  activate();
  frames(1, 0.25f);
  EXPECT_FALSE(manager->isGameOver());
  // 0.25 s are left: the label already reads zero while the run still goes on.
  EXPECT_EQ(manager->timeText->text, "0:00");
  frames(1, 0.25f);
  EXPECT_EQ(manager->timeLeft, 0.0);
  EXPECT_TRUE(manager->isGameOver());
  EXPECT_EQ(plays(*manager->backToMainMenuFeedback), 1);
  frames(3, 0.25f);
  EXPECT_EQ(manager->timeText->text, "0:00") << "never a negative time";
  EXPECT_EQ(plays(*manager->backToMainMenuFeedback), 1) << "only the first game over acts";
}

TEST_F(RunTimer, GameOverCalledManyTimesCreditsAndSavesOnceAndTheFileHoldsTheCredit) {
  build();
  activate();
  frames(1);
  SaveData& progress = GameFlowManager::Instance->saveData;
  progress.coin = 7;
  progress.totalScore = 10.0f;
  manager->earnedLightCoins = 5;
  manager->score = 250.0f;
  // Remembers the state of the save file, so that a later write, or none, can be told by
  // comparison.
  auto before = fileIdentity();
  for (int i = 0; i < 4; ++i) manager->GameOver();
  // 7 + 5 coins, and 10 + 250 points below, added once despite four calls.
  EXPECT_EQ(progress.coin, 12);
  EXPECT_EQ(progress.totalScore, 260.0f);
  auto after = fileIdentity();
  EXPECT_NE(before, after) << "the save was written";

  // Later gains change the run's counters but are never credited nor saved.
  manager->earnedLightCoins = 50;
  manager->score = 1e6f;
  frames(3);
  manager->GameOver();
  EXPECT_EQ(progress.coin, 12);
  EXPECT_EQ(fileIdentity(), after) << "saved once";

  // Loads the file anew, as the values in memory alone would not prove what was saved.
  std::optional<SaveData> onDisk = SaveData::LoadState();
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->coin, 12);
  EXPECT_EQ(onDisk->totalScore, 260.0f);
}

TEST_F(RunTimer, GameOverWithoutTheGameFlowObjectIsLoggedAndTheRunGoesOn) {
  platform::LogCapture log;
  build({.withGameFlow = false});
  // Gone after about five frames of 0.02 s; the ten below leave room for rounding.
  manager->timeLeft = 0.1;  // the scene's value is kept
  activate();
  EXPECT_EQ(log.count(platform::log::Level::Warning, "GameFlowManager is null"), 2u) << "manager and player";
  frames(10);
  EXPECT_TRUE(manager->isGameOver());
  EXPECT_EQ(log.count(platform::log::Level::Error, "game over without the game-flow object"), 1u);
  EXPECT_EQ(plays(*manager->backToMainMenuFeedback), 1);
  EXPECT_FALSE(fileIdentity()) << "nothing saved";
  frames(5);
  EXPECT_EQ(log.count(platform::log::Level::Error, "game over without the game-flow object"), 1u);
}

TEST_F(RunTimer, ASecondManagerLeavesTheInstanceToTheFirstAndRemovesItself) {
  build();
  activate();
  // The reference turns false once its object is destroyed, so the check below never touches a
  // dead object.
  platform::Ref<platform::SceneObject> second = &world_->createObject("Gameplay2");
  second->addComponent<GameplayManager>();
  EXPECT_EQ(GameplayManager::Instance.get(), manager);
  frames(1);
  EXPECT_FALSE(second) << "its object is destroyed";
  EXPECT_EQ(GameplayManager::Instance.get(), manager);
}

TEST_F(RunTimer, GameOverByHealthLeavesTheTimerCountingAndCreditsThatMoment) {
  build();
  player->naturalBloodLossSpeed = 0.0f;
  activate();
  frames(1);
  manager->earnedLightCoins = 3;
  // Far more than any health in the scene, so the run ends by health with the timer still high.
  player->ReceiveDamage(1e9f);
  frames(1);
  EXPECT_TRUE(manager->isGameOver());
  EXPECT_EQ(GameFlowManager::Instance->saveData.coin, 3);
  const double left = manager->timeLeft;
  frames(50);
  // 50 frames of 0.02 s are one second; the tolerance is for 0.02 not being exact in binary.
  EXPECT_NEAR(manager->timeLeft, left - 1.0, 1e-5);
  // 52 frames have run in all: 90 - 1.04 = 88.96.
  EXPECT_EQ(manager->timeText->text, "1:28");
}

TEST_F(RunTimer, AManagerWithoutItsWidgetsAndTemplatesReportsThemAndRunsOn) {
  restart();
  ASSERT_TRUE(loadFlowScene());
  platform::LogCapture log;
  platform::SceneObject& o = world_->createObject("Bare");
  GameplayManager& bare = o.addComponent<GameplayManager>();
  // One message names all the missing widgets, and it is logged as soon as the component is added,
  // before a frame runs.
  EXPECT_EQ(log.count(platform::log::Level::Error,
                      "no timeText, scoreText, scoreRecordText, earnedCoinText, comboProgressBar, floatingTextSpawner"),
            1u);
  frames(3);
  // The score still counts without a label to show it; the calls after it only have to return.
  bare.AddScore(10.0f, "Object");
  bare.CallExplosion({}, 1.0f, 1.0f, GameplayManager::ExplosionFeedbackType::Big);
  bare.SpawnLightCoin({}, 3);
  bare.CallFloatingText({}, "1.00", 1.0f, {1, 1, 1});
  bare.CallBurn({}, 1.0);
  bare.SetLaser({1, 1});
  frames(3);
  EXPECT_EQ(bare.score, 10.0f);
  EXPECT_TRUE(bare.activeLightCoins().empty());
}

}  // namespace
}  // namespace DefaultNamespace::test_support
