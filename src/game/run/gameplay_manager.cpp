/*
 * Sets up a run from its authored references, counts its time down and settles it once. onCreate
 * claims Instance, takes the starting time from the game-flow object and reports missing widgets;
 * onStart then builds the three object pools from their templates. Each onUpdate refreshes the
 * score, lowers timeLeft and calls GameOver when the time is spent, which credits the run to the
 * game-flow object's save data and queues a save. A missing reference is logged and its feature
 * left out, so the rest of the run carries on.
 */
#include "game/run/gameplay_manager.h"

#include <string>

#include "game/progression/game_flow_manager.h"
#include "game/run/player_logic.h"
#include "game/run/time_label.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

namespace DefaultNamespace {

platform::Ref<GameplayManager> GameplayManager::Instance;

void GameplayManager::ComboAddScoreRule::ComboLevel::declareFields(platform::FieldVisitor& v) {
  v.field("level", level);
  v.field("name", name);
  v.field("textColor", textColor);
  v.field("scoreMultiplier", scoreMultiplier);
  v.field("scoreAddition", scoreAddition);
  v.field("maxScoreToNextLevel", maxScoreToNextLevel);
  v.field("fallOffSpeed", fallOffSpeed);
}

// The strings are separate from the member names, so renaming a member leaves its key as it was.
// Pools, combo progress and aim angles are run state and are not declared.
void GameplayManager::declareFields(platform::FieldVisitor& v) {
  v.field("mainCamera", mainCamera);
  v.field("explosionTemplate", explosionTemplate);
  v.field("burnTemplate", burnTemplate);
  v.field("lightCoinTemplate", lightCoinTemplate);
  v.field("laserTarget", laserTarget);
  v.field("playerLogic", playerLogic);
  v.field("joystickXSensitivity", joystickXSensitivity);
  v.field("joystickYSensitivity", joystickYSensitivity);
  v.field("score", score);
  v.field("earnedLightCoins", earnedLightCoins);
  v.field("timeLeft", timeLeft);
  v.field("backToMainMenuFeedback", backToMainMenuFeedback);
  v.field("injureFeedback", injureFeedback);
  v.field("absorbLightCoinFeedback", absorbLightCoinFeedback);
  v.field("tinyExplosionFeedback", tinyExplosionFeedback);
  v.field("bigExplosionFeedback", bigExplosionFeedback);
  v.field("floatingTextFeedback", floatingTextFeedback);
  v.field("damageFeedback", damageFeedback);
  v.field("floatingTextSpawner", floatingTextSpawner);
  v.field("comboAddScoreRule", comboAddScoreRule);
  v.field("healthProgressBar", healthProgressBar);
  v.field("earnedCoinText", earnedCoinText);
  v.field("timeText", timeText);
  v.field("scoreText", scoreText);
  v.field("scoreRecordText", scoreRecordText);
  v.field("scoreTextCurveTime", scoreTextCurveTime);
  v.field("scoreTextLineLimit", scoreTextLineLimit);
  v.field("scoreTextSizeCurve", scoreTextSizeCurve);
  v.field("comboProgressBar", comboProgressBar);
}

void GameplayManager::onCreate() {
  if (!Instance) {
    Instance = this;
  } else if (Instance.get() != this) {
    // A second manager leaves the scene to the first; the rest of its set-up still runs.
    world().destroy(object());
  }

  // Without the game-flow object timeLeft keeps its declared value; if that is the default 0, the
  // first update already ends the run.
  if (!GameFlowManager::Instance) platform::log::warning("GameFlowManager is null", this);
  else timeLeft = GameFlowManager::Instance->gameTime;

  // Replaces whatever camera the declared field held.
  mainCamera = platform::mainCamera(world());

  _laserLayer = platform::layers::byName("Laser");
  _playerLayer = platform::layers::byName("Player");
  platform::log::info(std::to_string(_laserLayer) + " " + std::to_string(_playerLayer), this);

  // The entry is borrowed from inside the feedback player, so it is usable only while that player
  // lives.
  if (FeedbackPlayer* feedback = floatingTextFeedback.get()) _floatingText = RunWidgets::FirstFloatingTextEntry(*feedback);
  if (!_floatingText) platform::log::error("GameplayManager: floatingTextFeedback holds no floating-text entry; damage texts are not shown", this);
  if (RunWidgets::Slider* bar = comboProgressBar.get()) _comboProgressBarFill = RunWidgets::SliderFillImage(*bar);

  std::string missing;
  // Collects the absent names so that one log line reports them all: with timeText and scoreText
  // unset, missing becomes "timeText, scoreText".
  auto need = [&](bool present, const char* name) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
  };
  need(static_cast<bool>(timeText), "timeText");
  need(static_cast<bool>(scoreText), "scoreText");
  need(static_cast<bool>(scoreRecordText), "scoreRecordText");
  need(static_cast<bool>(earnedCoinText), "earnedCoinText");
  need(static_cast<bool>(comboProgressBar), "comboProgressBar");
  need(static_cast<bool>(floatingTextSpawner), "floatingTextSpawner");
  if (!missing.empty()) platform::log::error("GameplayManager: no " + missing + "; what they show is skipped", this);

  // Combo() indexes the table without a bounds check, so code that reads a level has to ask
  // HasComboTable() first.
  if (!HasComboTable())
    platform::log::error("GameplayManager: the combo table is empty; points are added unmultiplied, without combo levels", this);
}

// Each pool depends on its own template only: a missing one leaves that pool unset, its idle
// read-out at 0, and the others are still built.
void GameplayManager::onStart() {
  // The pools name their holder objects themselves (empty pool name).
  if (ParticleEffect* explosion = explosionTemplate.get())
    _explosionPool.pool = std::make_unique<Utils::ObjectPool<ParticleEffect>>(explosion, 10, "", true);
  else platform::log::error("GameplayManager: no explosionTemplate; explosions are not shown", this);

  // Stays null both when there is no burn template and when the template has no sphere collider,
  // so one error branch covers the two cases.
  platform::SphereCollider* sphere = nullptr;
  if (platform::SceneObject* burn = burnTemplate.get()) sphere = burn->getComponent<platform::SphereCollider>();
  if (sphere) _burnPool.pool = std::make_unique<Utils::ObjectPool<platform::SphereCollider>>(sphere, 10, "", false);
  else platform::log::error("GameplayManager: burnTemplate carries no sphere collider; no burns start", this);

  if (FeedbackPlayer* coin = lightCoinTemplate.get())
    _lightCoinPool.pool = std::make_unique<Utils::ObjectPool<FeedbackPlayer>>(coin, 50, "", true);
  else platform::log::error("GameplayManager: no lightCoinTemplate; no light coins drop", this);
}

void GameplayManager::onUpdate() {
  UpdateScore();
  // The time is lowered before the label and the end check, so both see this frame's value. With
  // 0.01 left and a frame of 0.016 it becomes -0.006: the label gets that negative time, then the
  // run ends.
  timeLeft -= static_cast<double>(world().time().deltaTime);
  UpdateTimeText();
  if (timeLeft <= 0.0) GameOver();
  AbsorbNearLightCoins();
}

void GameplayManager::UpdateTimeText() {
  if (RunWidgets::TextLabel* label = timeText.get()) RunWidgets::SetText(*label, FormatTimeLeft(timeLeft));
}

void GameplayManager::GameOver() {
  // timeLeft stays at or below zero after the end, so onUpdate calls this again every frame;
  // without the guard each frame would credit the same coins and score once more.
  if (_isGameOver) return;
  // Set before any other work, so a nested call made from the steps below returns at once.
  _isGameOver = true;
  GameFlowManager* flow = GameFlowManager::Instance.get();
  if (!flow) {
    // Nothing to credit to: the run's coins and score stay with this scene.
    platform::log::error("GameplayManager: game over without the game-flow object; nothing credited or saved", this);
  } else {
    // Crediting has to come before the save is asked for, because the save's text is made at that
    // moment and later changes would not be in it.
    flow->saveData.AddCoin(earnedLightCoins);
    flow->saveData.totalScore = flow->saveData.totalScore + score;
  }
  // Plays with or without the game-flow object, so a run that could not be credited still gets its
  // closing feedback.
  if (FeedbackPlayer* back = backToMainMenuFeedback.get()) RunWidgets::Play(*back);
  if (flow) {
    // The disk may take tens of milliseconds to take the file: the save worker waits for it.
    flow->saveData.SaveStateInBackground();
    // The balance and the total are read after crediting, so they include this run. The text says
    // "saving" because the file may not be on disk yet.
    platform::log::info("Game over: " + std::to_string(earnedLightCoins) + " light coins and a score of " +
                            platform::text::general(score) + " credited (balance " +
                            std::to_string(flow->saveData.coin) + ", total score " +
                            platform::text::general(flow->saveData.totalScore) + "), saving",
                        this);
  }
}

void GameplayManager::TouchToRapidLaser() {
  // The touches are read and nothing is done with them: rapid lights are not fired.
  [[maybe_unused]] const auto& touches = world().service<platform::InputService>().touches();
}

}  // namespace DefaultNamespace
