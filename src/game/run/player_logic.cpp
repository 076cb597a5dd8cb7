/*
 * Holds the player's combat values and health. At creation it takes the equipped stats over the
 * scene's values, then makes the beams, their end effects and the rapid light pool from templates.
 * At start it registers with the run manager, whose own code reaches the player through that
 * reference, and starts a loop that refreshes the health bar. Each frame it passes speed and
 * acceleration to the controller, updates the beams, drains health and ends the run when none is
 * left.
 */
#include "game/run/player_logic.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/progression/game_flow_manager.h"
#include "game/run/player_controller.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"

namespace Player {

using DefaultNamespace::GameFlowManager;
using DefaultNamespace::GameplayManager;

// An existence time of 1 with an interval of 0.3 gives 3. A zero interval makes the quotient
// infinite or not a number, and the result is then 0, not the cap.
std::int32_t RapidLightPoolSize(double existTime, double interval) {
  const double quotient = existTime / interval;
  if (!std::isfinite(quotient) || quotient <= 0.0) return 0;
  // Truncated toward zero inside the 32-bit range, then capped: a tiny interval must not make
  // an unbounded pool.
  const double truncated = std::trunc(std::fmin(quotient, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  if (truncated > static_cast<double>(kMaxRapidLights)) {
    platform::log::warning("PlayerLogic: " + platform::text::general(static_cast<float>(quotient)) +
                           " rapid lights asked for; the pool starts with " + std::to_string(kMaxRapidLights));
    return kMaxRapidLights;
  }
  return static_cast<std::int32_t>(truncated);
}

void PlayerLogic::declareFields(platform::FieldVisitor& v) {
  v.field("leftConstantLightTemplate", leftConstantLightTemplate);
  v.field("leftConstantLight", leftConstantLight);
  v.field("leftConstantLightDamage", leftConstantLightDamage);
  v.field("leftConstantLightRotateSpeed", leftConstantLightRotateSpeed);
  v.field("leftLightBurnProbability", leftLightBurnProbability);
  v.field("leftLightBurnDamage", leftLightBurnDamage);
  v.field("leftLightBurnRadius", leftLightBurnRadius);
  v.field("leftConstantLightLengthLimit", leftConstantLightLengthLimit);
  v.field("leftConstantLightEffectTemplate", leftConstantLightEffectTemplate);
  v.field("rightConstantLightTemplate", rightConstantLightTemplate);
  v.field("rightConstantLight", rightConstantLight);
  v.field("rightConstantLightDamage", rightConstantLightDamage);
  v.field("rightConstantLightRotateSpeed", rightConstantLightRotateSpeed);
  v.field("rightLightBurnProbability", rightLightBurnProbability);
  v.field("rightLightBurnDamage", rightLightBurnDamage);
  v.field("rightLightBurnRadius", rightLightBurnRadius);
  v.field("rightConstantLightLengthLimit", rightConstantLightLengthLimit);
  v.field("rightConstantLightEffectTemplate", rightConstantLightEffectTemplate);
  v.field("rapidLightTemplate", rapidLightTemplate);
  v.field("rapidLightInterval", rapidLightInterval);
  v.field("rapidLightExistTime", rapidLightExistTime);
  v.field("rapidLightDamage", rapidLightDamage);
  v.field("lightBurnDamage", lightBurnDamage);
  v.field("lightBurnRadius", lightBurnRadius);
  v.field("lightBurnDuration", lightBurnDuration);
  v.field("impactDamage", impactDamage);
  v.field("health", health);
  v.field("damageToHealthRatio", damageToHealthRatio);
  v.field("naturalBloodLossSpeed", naturalBloodLossSpeed);
  v.field("lightCoinAbsorbRadius", lightCoinAbsorbRadius);
  v.field("moveSpeed", moveSpeed);
  v.field("acceleration", acceleration);
  v.field("playerController", playerController);
  v.field("leftEyePos", leftEyePos);
  v.field("rightEyePos", rightEyePos);
  v.field("eyePos", eyePos);
}

// GameFlowManager::Instance must be set; onCreate tests it before the call. Values not assigned
// here, such as acceleration and those of the rapid lights, stay as the scene has them.
void PlayerLogic::TakeEquipmentStats() {
  const DefaultNamespace::PlayerEquipment& e = GameFlowManager::Instance->saveData.playerEquipment;
  platform::log::info("PlayerLogic: equipped body health " + platform::text::fixed2(e.body.health) + ", speed " +
                          platform::text::fixed2(e.body.speed) + ", lasers " + (e.leftEyeLaser ? "left" : "no left") +
                          " and " + (e.rightEyeLaser ? "right" : "no right"),
                      this);
  impactDamage = e.body.impactDamage;
  health = e.body.health;
  moveSpeed = e.body.speed;
  damageToHealthRatio = e.body.damageToHealthRatio;
  naturalBloodLossSpeed = e.body.naturalBloodLossSpeed;
  lightCoinAbsorbRadius = e.body.lightCoinAbsorbRadius;
  // Each eye's laser is optional and handled on its own, so one may come from the equipment while
  // the other keeps scene values.
  if (const auto& l = e.leftEyeLaser) {
    leftConstantLightDamage = l->damage;
    leftConstantLightRotateSpeed = l->rotateSpeed;
    leftLightBurnProbability = l->burnProbability;
    leftLightBurnDamage = l->burnDamage;
    leftLightBurnRadius = l->burnRadius;
    leftConstantLightLengthLimit = l->lengthLimit;
  } else {
    platform::log::error("PlayerLogic: no left eye laser equipped; the left beam keeps the scene's values", this);
  }
  if (const auto& r = e.rightEyeLaser) {
    rightConstantLightDamage = r->damage;
    rightConstantLightRotateSpeed = r->rotateSpeed;
    rightLightBurnProbability = r->burnProbability;
    rightLightBurnDamage = r->burnDamage;
    rightLightBurnRadius = r->burnRadius;
    rightConstantLightLengthLimit = r->lengthLimit;
  } else {
    platform::log::error("PlayerLogic: no right eye laser equipped; the right beam keeps the scene's values", this);
  }
}

void PlayerLogic::onCreate() {
  if (!GameFlowManager::Instance) platform::log::warning("GameFlowManager is null", this);
  else TakeEquipmentStats();
  // Must follow TakeEquipmentStats, or the run would begin with the scene's health instead of the
  // equipped body's.
  _currentHealth = health;

  if (!leftEyePos || !rightEyePos || !eyePos)
    platform::log::error("PlayerLogic: an eye transform is missing; its beam or the aim starts at the player", this);
  // Makes a copy of a template at an eye, or at the player's own position and rotation if that eye
  // is missing. A missing template is logged and gives null, so the four references set below can
  // be empty.
  auto copyAt = [&](const platform::Ref<platform::SceneObject>& templ, const platform::TransformRef& eye,
                    const char* what) -> platform::SceneObject* {
    const platform::SceneObject* t = templ.get();
    if (!t) {
      platform::log::error(std::string("PlayerLogic: no ") + what + " template", this);
      return nullptr;
    }
    const platform::Transform* at = eye.get();
    return &world().instantiate(*t, at ? at->position() : transform().position(),
                                at ? at->rotation() : transform().rotation());
  };
  leftConstantLight = copyAt(leftConstantLightTemplate, leftEyePos, "left beam");
  rightConstantLight = copyAt(rightConstantLightTemplate, rightEyePos, "right beam");
  _leftConstantLightEffect = copyAt(leftConstantLightEffectTemplate, leftEyePos, "left beam end effect");
  _rightConstantLightEffect = copyAt(rightConstantLightEffectTemplate, rightEyePos, "right beam end effect");

  const std::int32_t rapidLights = RapidLightPoolSize(rapidLightExistTime, rapidLightInterval);
  // Without a template no pool is made, so RapidLightPool has to be tested before use.
  if (platform::SceneObject* rapid = rapidLightTemplate.get())
    RapidLightPool.pool = std::make_unique<DefaultNamespace::Utils::ObjectPool<platform::SceneObject>>(rapid, rapidLights, "", true);
}

void PlayerLogic::onStart() {
  GameplayManager* manager = GameplayManager::Instance.get();
  if (!manager) {
    platform::log::error("PlayerLogic: no run manager; the player is not registered", this);
    return;
  }
  // From here on the manager's functions find a player; until then playerLogic is null for them
  // and they must allow for it.
  manager->playerLogic = this;
  // Made only when a manager exists, which is why onDestroy tests it before cancelling.
  _healthLoopCancel = std::make_shared<platform::CancellationSource>();
  UpdateHealthProgressBar(_healthLoopCancel->token());
}

void PlayerLogic::onDestroy() {
  if (_healthLoopCancel) _healthLoopCancel->cancel();
}

void PlayerLogic::UpdateHealthProgressBar(platform::CancellationToken token) {
  // Nothing awaits the loop; the token is the only means of ending it.
  HealthBarLoop(this, world().service<platform::RoutineService>(), std::move(token)).forget();
}

// Works through a Ref and its own copy of the token rather than through this, because the
// coroutine can still be suspended when the player is destroyed.
platform::Task<> PlayerLogic::HealthBarLoop(platform::Ref<PlayerLogic> self, platform::RoutineService& routines,
                                            platform::CancellationToken token) {
  for (;;) {
    // Tested again after each wait, so a loop cancelled while waiting leaves without touching the
    // bar.
    if (token.isCancellationRequested()) co_return;
    if (const PlayerLogic* player = self.get()) player->RefreshHealthBar();
    // The first refresh comes at once and later ones a second apart, so the bar can trail the real
    // health by about a second.
    co_await routines.delay(1.0, token);
  }
}

// The bar takes a fraction: 75 left of 100 sets 0.75. The manager is looked up on each call, as it
// may be gone by then.
void PlayerLogic::RefreshHealthBar() const {
  GameplayManager* manager = GameplayManager::Instance.get();
  if (!manager) return;
  if (DefaultNamespace::RunWidgets::ProgressBar* bar = manager->healthProgressBar.get())
    DefaultNamespace::RunWidgets::SetProgress(*bar, _currentHealth / health);
}

void PlayerLogic::onUpdate() {
  if (PlayerController* controller = playerController.get()) {
    // Overwritten every frame, so a change of speed must be made to moveSpeed here, not on the
    // controller.
    controller->maxSpeed = moveSpeed;
    controller->acceleration = acceleration;
  }
  GameplayManager* manager = GameplayManager::Instance.get();
  if (manager) SetLaser();
  // The loss is per second: a speed of 2 over a 0.02 s frame takes 0.04.
  _currentHealth -= naturalBloodLossSpeed * world().time().deltaTime;
  // This is the only test for death. Damage from ReceiveDamage therefore counts at the next
  // update, and health regained before then can still prevent the end.
  if (_currentHealth <= 0.0f && manager) manager->GameOver();
}

void PlayerLogic::ReceiveDamage(float damage) { _currentHealth -= damage; }

// Despite its name this heals: with a ratio of 0.1, 30 points of damage give back 3 health.
void PlayerLogic::GetLaserDamage(float damage) { _currentHealth += damageToHealthRatio * damage; }

}  // namespace Player
