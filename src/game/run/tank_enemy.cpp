/*
 * Picks one speed for the tank when it is created, then each frame aims the turret, runs the
 * attack timer and moves the hull along its own forward axis. The player is looked up anew each
 * frame through the run manager, so a tank that exists before the player simply waits. Attack and
 * movement use the same distance, measured before the tank moves.
 */
#include "game/run/tank_enemy.h"

#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

void TankEnemy::declareFields(platform::FieldVisitor& v) {
  v.field("speedRange", speedRange);
  v.field("damageRange", damageRange);
  v.field("attackInterval", attackInterval);
  v.field("attackRange", attackRange);
  v.field("turret", turret);
  v.field("shootFeedback", shootFeedback);
}

void TankEnemy::onCreate() {
  _speed = speedRange.GetRandomValue();
  // Starts full, so the first hit comes only after a whole interval spent within range.
  _attackTimer = attackInterval;
}

void TankEnemy::onUpdate() {
  const GameplayManager* manager = GameplayManager::Instance.get();
  Player::PlayerLogic* player = manager ? manager->playerLogic.get() : nullptr;
  if (!player) {
    if (!_warnedNoPlayer) {
      _warnedNoPlayer = true;
      platform::log::warning("TankEnemy: no run manager with a registered player; the tank waits", this);
    }
    return;
  }
  const platform::Vec3 p = player->transform().position();
  platform::Transform& self = transform();
  const platform::Vec3 t = self.position();
  if (platform::Transform* turretTransform = turret.get()) turretTransform->lookAt(p, platform::Vec3::up());
  const float d = platform::Vec3::distance(p, t);
  const float dt = world().time().deltaTime;
  // Out of range the timer pauses and keeps its value. With an interval of 1 and frames of 0.25,
  // four frames bring it to 0 and the fifth hits.
  if (d < attackRange) {
    if (_attackTimer <= 0.0) {
      _attackTimer = attackInterval;
      player->ReceiveDamage(damageRange.GetRandomValue());
    } else {
      _attackTimer -= static_cast<double>(dt);
    }
  }
  // Along the hull's forward axis only: nearer inside half the range, back beyond the range.
  if (d < attackRange * 0.5f) self.setPosition(self.position() + self.forward() * _speed * dt);
  else if (d > attackRange) self.setPosition(self.position() - self.forward() * _speed * dt);
}

}  // namespace DefaultNamespace
