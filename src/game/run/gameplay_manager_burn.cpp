// The run manager's burn spheres: taken from a pool of ten that never grows, grown in, and given
// back after their lifetime.
#include <algorithm>
#include <cmath>

#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/async/routine_service.h"
#include "platform/async/tween_service.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/sphere_collider.h"

namespace DefaultNamespace {

void GameplayManager::CallBurn(platform::Vec3 position, double existingTime) {
  if (!_burnPool) return;
  platform::SphereCollider* sphere = _burnPool->Get();
  if (!sphere) return;  // ten burns are already in use
  if (!std::isfinite(existingTime) || existingTime < 0.0) {
    // A lifetime the waits would refuse would keep the sphere out of the pool for good.
    platform::log::error("GameplayManager: a burn lifetime of " + std::to_string(existingTime) +
                             " seconds is not a time; the burn ends at once",
                         this);
    existingTime = 0.0;
  }
  platform::SceneObject& o = sphere->object();
  o.transform().setPosition(position);
  o.setActive(true);
  if (const Player::PlayerLogic* player = playerLogic.get()) sphere->setRadius(player->lightBurnRadius);
  _liveBurns.emplace_back(&o);

  auto& tweens = world().service<platform::TweenService>();
  tweens.kill(o.transform());
  tweens.scaleTo(o.transform(), platform::Vec3::one(), 0.5f);
  tweens.scaleTo(o.transform(), platform::Vec3::zero(), 0.5f).setDelay(static_cast<float>(existingTime));
  world().service<platform::RoutineService>().start(*this, ReturnBurnToPoolAfterPlaying(sphere, existingTime));
}

platform::Routine GameplayManager::ReturnBurnToPoolAfterPlaying(platform::Ref<platform::SphereCollider> burn,
                                                               double existingTime) {
  co_await platform::waitSeconds(static_cast<double>(static_cast<float>(existingTime)));
  platform::SphereCollider* sphere = burn.get();
  if (!sphere) co_return;
  std::erase_if(_liveBurns, [&](const platform::Ref<platform::SceneObject>& b) { return !b || b.get() == &sphere->object(); });
  sphere->object().setActive(false);
  if (_burnPool) _burnPool->ReturnToPool(sphere);
}

bool GameplayManager::IsLiveBurnSphere(const platform::SceneObject& object) const {
  return std::any_of(_liveBurns.begin(), _liveBurns.end(),
                     [&](const platform::Ref<platform::SceneObject>& b) { return b.get() == &object; });
}

}  // namespace DefaultNamespace
