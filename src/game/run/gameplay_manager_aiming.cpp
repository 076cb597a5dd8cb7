// The aim point of the eye beams: the aiming joystick turns an elevation and a turn relative to
// the player's facing, and a ray from the player's eye point finds what the beams aim at.
#include <algorithm>

#include "game/run/aiming_math.h"
#include "game/run/gameplay_manager.h"
#include "game/run/player_logic.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace DefaultNamespace {

void GameplayManager::SetLaser(platform::Vec2 joystickInput) {
  const float dt = world().time().deltaTime;
  _joystickX = joystickInput.x;
  _joystickY = joystickInput.y;
  _laserXZAngle = std::clamp(_laserXZAngle - _joystickY * dt * joystickYSensitivity, -80.0f, 80.0f);
  _laserPolarAngle = _laserXZAngle + 90.0f;

  Player::PlayerLogic* player = playerLogic.get();
  if (!player) return;  // the player registers itself before the first frame
  const float yaw = Aiming::FacingYaw(player->transform().forward());
  _laserAzimuthAngle = std::clamp(_laserAzimuthAngle + _joystickX * dt * joystickXSensitivity, -90.0f, 90.0f);
  const platform::Vec3 d = Aiming::Direction(_laserPolarAngle, yaw + _laserAzimuthAngle).normalized();

  const platform::Transform* eye = player->eyePos.get();
  const platform::Vec3 o = eye ? eye->position() : player->transform().position();
  const float m = std::max(player->leftConstantLightLengthLimit, player->rightConstantLightLengthLimit);
  auto hit = world().service<platform::PhysicsWorld>().raycast(o, d, m, Aiming::MaskWithout(_laserLayer, _playerLayer));
  laserTarget = hit ? hit->point : o + d * m;
}

}  // namespace DefaultNamespace
