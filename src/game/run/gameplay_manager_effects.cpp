// Explosions, floating damage texts, the damage feedback and the light coins of the run manager.
#include <algorithm>
#include <string>

#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/async/routine_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

// The pooled effect and the feedback are independent: with no pool, or none left in it, the
// feedback still plays. explosionSize scales only the particles, intensity goes only to the
// feedback.
void GameplayManager::CallExplosion(platform::Vec3 position, float explosionSize, float intensity,
                                    ExplosionFeedbackType feedbackType) {
  if (_explosionPool) {
    if (ParticleEffect* explosion = _explosionPool->Get()) {
      platform::SceneObject& o = explosion->object();
      o.transform().setPosition(position);
      o.setActive(true);
      o.transform().setLocalScale(platform::Vec3::one() * explosionSize);
      RunWidgets::PlayParticles(*explosion);
      // Brings the effect back once its particles have run; without it the pool would lose one
      // effect per explosion.
      world().service<platform::RoutineService>().start(*this, ReturnExplosionToPoolAfterPlaying(explosion));
    }
  }
  if (FeedbackPlayer* feedback = GetExplosionFeedback(feedbackType))
    RunWidgets::PlayAt(*feedback, position, intensity);
}

// Gives null both for an unset reference and for a value outside the enum, so the caller must test
// the result.
GameplayManager::FeedbackPlayer* GameplayManager::GetExplosionFeedback(ExplosionFeedbackType type) {
  switch (type) {
    case ExplosionFeedbackType::Big: return bigExplosionFeedback.get();
    case ExplosionFeedbackType::Tiny: return tinyExplosionFeedback.get();
  }
  // Scene data can hold any integer here.
  platform::log::error("GameplayManager: explosion feedback type " + std::to_string(static_cast<std::int32_t>(type)) +
                           " is neither Tiny (0) nor Big (1); no explosion feedback plays",
                       this);
  return nullptr;
}

// Holds a Ref, not a raw pointer, because the effect may be destroyed during the wait; it is
// looked up again afterwards.
platform::Routine GameplayManager::ReturnExplosionToPoolAfterPlaying(platform::Ref<ParticleEffect> explosion) {
  ParticleEffect* effect = explosion.get();
  if (!effect) co_return;
  co_await platform::waitSeconds(static_cast<double>(RunWidgets::ParticleDuration(*effect)));
  effect = explosion.get();
  if (!effect) co_return;
  RunWidgets::StopParticles(*effect);
  // Undoes the scale from CallExplosion, so an effect of size 3 goes back into the pool at size 1.
  effect->transform().setLocalScale(platform::Vec3::one());
  if (_explosionPool) _explosionPool->ReturnToPool(effect);
}

void GameplayManager::CallFloatingText(platform::Vec3 position, std::string text, float intensity,
                                       platform::Vec3 scale) {
  // The text is set before the feedback plays below, so that the play shows this text and not the
  // previous one.
  if (_floatingText && floatingTextFeedback) RunWidgets::SetFloatingText(*_floatingText, text);
  if (RunWidgets::FloatingTextSpawner* spawner = floatingTextSpawner.get()) {
    // Only the spawner gets the clamped value: 10 becomes 40 and 250 becomes 100, while PlayAt
    // receives the intensity as given. Of scale only y counts; a y of 2 gives the range 0.4 to
    // 1.0.
    const float c = std::clamp(intensity, 40.0f, 100.0f);
    RunWidgets::SetSpawnerRanges(*spawner, position, c, 0.2f * scale.y, 0.5f * scale.y);
  }
  if (FeedbackPlayer* feedback = floatingTextFeedback.get()) RunWidgets::PlayAt(*feedback, position, intensity);
}

// Plays at the manager's own position, not at the place of the hit.
void GameplayManager::CallDamageFeedback(float intensity) {
  if (FeedbackPlayer* feedback = damageFeedback.get()) RunWidgets::PlayAt(*feedback, transform().position(), intensity);
}

// A count of zero or less spawns nothing. If the pool runs out, the coins already placed stay in
// play and the rest are dropped.
void GameplayManager::SpawnLightCoin(platform::Vec3 position, std::int32_t count) {
  if (!_lightCoinPool) return;
  for (std::int32_t i = 0; i < count; ++i) {
    FeedbackPlayer* coin = _lightCoinPool->Get();
    if (!coin) return;
    coin->transform().setPosition(position);
    coin->object().setActive(true);
    // A coin in play has an entry in both _lightCoins and _lightOnAbsorb; AbsorbLightCoin removes
    // both.
    _lightCoins.emplace_back(coin);
    _lightOnAbsorb[coin] = false;
    RunWidgets::Play(*coin);
  }
}

// The coin must be one in play, since the total rises by one on each call without a check against
// the list.
void GameplayManager::AbsorbLightCoin(FeedbackPlayer* lightCoin) {
  if (!lightCoin) return;
  lightCoin->object().setActive(false);
  std::erase_if(_lightCoins, [&](const platform::Ref<FeedbackPlayer>& c) { return c.get() == lightCoin; });
  _lightOnAbsorb.erase(lightCoin);
  if (_lightCoinPool) _lightCoinPool->ReturnToPool(lightCoin);
  earnedLightCoins = earnedLightCoins + 1;
  if (RunWidgets::TextLabel* label = earnedCoinText.get()) RunWidgets::SetText(*label, std::to_string(earnedLightCoins));
}

void GameplayManager::AbsorbNearLightCoins() {
  const Player::PlayerLogic* player = playerLogic.get();
  // Absorbing a coin does not move the player: its position holds for the whole pass.
  const platform::Vec3 playerAt = player ? player->transform().position() : platform::Vec3{};
  // The index moves on only when the coin stays. A removal shifts the later ones down: with A, B,
  // C and B absorbed at index 1, C is now at 1 and is looked at next.
  for (std::size_t i = 0; i < _lightCoins.size();) {
    FeedbackPlayer* coin = _lightCoins[i].get();
    if (!coin) {
      // A coin destroyed behind the pool's back: forget it.
      _lightCoins.erase(_lightCoins.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const platform::Vec3 at = coin->transform().position();
    // A coin that fell below the level is collected at any distance, even without a player. It
    // counts as earned but plays no absorb feedback.
    if (at.y < -10.0f) {
      AbsorbLightCoin(coin);
      continue;
    }
    if (player && platform::Vec3::distance(playerAt, at) < player->lightCoinAbsorbRadius &&
        !_lightOnAbsorb[coin]) {
      _lightOnAbsorb[coin] = true;
      AbsorbLightCoin(coin);
      if (FeedbackPlayer* feedback = absorbLightCoinFeedback.get()) RunWidgets::Play(*feedback);
      continue;
    }
    ++i;
  }
}

}  // namespace DefaultNamespace
