// The run scene's manager: the run timer and game over, the score with its combo and score log,
// the pools of explosions, burn spheres and light coins, the floating damage texts, and the aim
// point of the eye beams. Everything else in the run reaches it through Instance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/run/owned_pool.h"
#include "game/run/run_widgets.h"
#include "platform/async/routine.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/fx/curve.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {
class Camera;
class SphereCollider;
}  // namespace platform

namespace Player {
class PlayerLogic;
}

namespace DefaultNamespace {

class GameplayManager : public platform::ComponentOf<GameplayManager> {
 public:
  struct ComboAddScoreRule {
    struct ComboLevel {
      std::int32_t level = 0;
      std::string name;
      platform::Color textColor = platform::Color::white();
      float scoreMultiplier = 1.0f;
      float scoreAddition = 0.0f;
      float maxScoreToNextLevel = 0.0f;
      double fallOffSpeed = 0.0;
      void declareFields(platform::FieldVisitor& v);
    };
    std::vector<ComboLevel> comboLevels;
    void declareFields(platform::FieldVisitor& v) { v.field("comboLevels", comboLevels); }
  };
  using ComboLevel = ComboAddScoreRule::ComboLevel;

  enum class ExplosionFeedbackType : std::int32_t { Tiny = 0, Big = 1 };

  using ParticleEffect = RunWidgets::ParticleEffect;
  using FeedbackPlayer = RunWidgets::FeedbackPlayer;

  // The live run manager of the scene; empty when there is none or it was destroyed.
  static platform::Ref<GameplayManager> Instance;

  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<ParticleEffect> explosionTemplate;
  platform::Ref<platform::SceneObject> burnTemplate;
  platform::Ref<FeedbackPlayer> lightCoinTemplate;
  platform::Vec3 laserTarget;
  platform::Ref<Player::PlayerLogic> playerLogic;
  float joystickXSensitivity = 180.0f;
  float joystickYSensitivity = 60.0f;
  float score = 0.0f;
  std::int32_t earnedLightCoins = 0;
  double timeLeft = 0.0;
  platform::Ref<FeedbackPlayer> backToMainMenuFeedback;
  platform::Ref<FeedbackPlayer> injureFeedback;
  platform::Ref<FeedbackPlayer> absorbLightCoinFeedback;
  platform::Ref<FeedbackPlayer> tinyExplosionFeedback;
  platform::Ref<FeedbackPlayer> bigExplosionFeedback;
  platform::Ref<FeedbackPlayer> floatingTextFeedback;
  platform::Ref<FeedbackPlayer> damageFeedback;
  platform::Ref<RunWidgets::FloatingTextSpawner> floatingTextSpawner;
  ComboAddScoreRule comboAddScoreRule;
  platform::Ref<RunWidgets::ProgressBar> healthProgressBar;
  platform::Ref<RunWidgets::TextLabel> earnedCoinText;
  platform::Ref<RunWidgets::TextLabel> timeText;
  platform::Ref<RunWidgets::TextLabel> scoreText;
  platform::Ref<RunWidgets::TextLabel> scoreRecordText;
  double scoreTextCurveTime = 2.0;
  std::int32_t scoreTextLineLimit = 4;
  platform::Curve scoreTextSizeCurve;
  platform::Ref<RunWidgets::Slider> comboProgressBar;

  void declareFields(platform::FieldVisitor& v) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  // Ends the run: credits the coins and the score and saves, on the first call only.
  void GameOver();
  // Reads the current touches and changes nothing.
  void TouchToRapidLaser();

  // Score and combo.
  void AddScore(float scoreToAdd, std::string source);

  // Effects and light coins.
  void CallExplosion(platform::Vec3 position, float explosionSize, float intensity,
                     ExplosionFeedbackType feedbackType);
  void CallFloatingText(platform::Vec3 position, std::string text, float intensity, platform::Vec3 scale);
  void CallDamageFeedback(float intensity);
  void SpawnLightCoin(platform::Vec3 position, std::int32_t count);
  void AbsorbLightCoin(FeedbackPlayer* lightCoin);

  // Aiming: the aiming joystick's value, once per frame.
  void SetLaser(platform::Vec2 joystickInput);

  // Burn spheres.
  void CallBurn(platform::Vec3 position, double existingTime);
  // Whether the object is a burn sphere handed out by the burn pool and not yet taken back.
  bool IsLiveBurnSphere(const platform::SceneObject& object) const;

  // ---- read-outs for tests and tools ----
  float comboScore() const { return _comboScore; }
  std::int32_t comboLevel() const { return _comboLevel; }
  bool isGameOver() const { return _isGameOver; }
  const std::vector<double>& scoreLogKeys() const { return _scoreIncreaseDictKeys; }
  const std::string& scoreLogLine(double key) const;
  const std::vector<platform::Ref<FeedbackPlayer>>& activeLightCoins() const { return _lightCoins; }
  float laserPolarAngle() const { return _laserPolarAngle; }
  float laserAzimuthAngle() const { return _laserAzimuthAngle; }
  std::int32_t idleExplosions() const { return _explosionPool ? _explosionPool->Count() : 0; }
  std::int32_t idleBurnSpheres() const { return _burnPool ? _burnPool->Count() : 0; }
  std::int32_t idleLightCoins() const { return _lightCoinPool ? _lightCoinPool->Count() : 0; }

 private:
  void UpdateScore();
  void UpdateScoreText();
  platform::Routine ProgressBarJumpAnimation();
  void UpdateTimeText();
  void AbsorbNearLightCoins();
  FeedbackPlayer* GetExplosionFeedback(ExplosionFeedbackType type);
  platform::Routine ReturnExplosionToPoolAfterPlaying(platform::Ref<ParticleEffect> explosion);
  platform::Routine ReturnBurnToPoolAfterPlaying(platform::Ref<platform::SphereCollider> burn, double existingTime);
  bool HasComboTable() const { return !comboAddScoreRule.comboLevels.empty(); }
  const ComboLevel& Combo(std::int32_t level) const {
    return comboAddScoreRule.comboLevels[static_cast<std::size_t>(level)];
  }

  OwnedPool<ParticleEffect> _explosionPool;
  OwnedPool<platform::SphereCollider> _burnPool;
  OwnedPool<FeedbackPlayer> _lightCoinPool;
  std::vector<platform::Ref<FeedbackPlayer>> _lightCoins;
  std::unordered_map<const FeedbackPlayer*, bool> _lightOnAbsorb;
  float _laserXZAngle = 0.0f;
  float _laserPolarAngle = 0.0f;
  float _laserAzimuthAngle = 0.0f;
  float _limitedAzimuthAngle = 0.0f;
  float _joystickX = 0.0f;
  float _joystickY = 0.0f;
  std::int32_t _laserLayer = 0;
  std::int32_t _playerLayer = 0;
  RunWidgets::FloatingTextEntry* _floatingText = nullptr;  // inside floatingTextFeedback
  std::unordered_map<double, std::string> _scoreIncreaseDict;
  std::vector<double> _scoreIncreaseDictKeys;
  float _comboScore = 0.0f;
  std::int32_t _comboLevel = 0;
  platform::Ref<RunWidgets::Image> _comboProgressBarFill;
  std::string _scoreText;
  double _progressBarTimer = 0.0;
  bool _isGameOver = false;
  platform::RoutineHandle _progressBarJumpAnimationRoutine;
  std::optional<float> _scoreShown;  // the score whose text _scoreShownText holds
  std::string _scoreShownText;
  // The objects of the burn spheres in use (at most ten).
  std::vector<platform::Ref<platform::SceneObject>> _liveBurns;
};

}  // namespace DefaultNamespace
