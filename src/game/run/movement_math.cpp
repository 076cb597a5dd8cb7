/*
 * Stateless vector helpers that turn stick input into a ground direction, and a motion's angle
 * into a turn or a walk blend.
 */
#include "game/run/movement_math.h"

#include <cmath>

#include "platform/math/scalar.h"

namespace Player::Movement {

using platform::Vec3;

Vec3 CameraRelative(Vec3 characterPos, Vec3 cameraPos, Vec3 up, Vec3 input) {
  const Vec3 f{characterPos.x - cameraPos.x, 0.0f, characterPos.z - cameraPos.z};
  // With up (0, 1, 0) and f (0, 0, 1) the cross product is (-1, 0, 0), so an input.x of 1 gives
  // (1, 0, 0).
  return f * input.z - Vec3::cross(f, up) * input.x;
}

float AngleFromFacing(Vec3 forward, Vec3 velocity) { return Vec3::signedAngle(forward, velocity, Vec3::up()); }

bool TurnsCharacter(float angle) {
  const float a = std::fabs(angle);
  return 45.0f < a && a < 135.0f;
}

platform::Quat TurnToward(const platform::Quat& current, Vec3 movement, float maxDegrees) {
  return platform::Quat::rotateTowards(current, platform::Quat::lookRotation(movement, Vec3::up()), maxDegrees);
}

platform::Vec2 BlendOf(float angle) {
  const float r = angle * platform::math::kDeg2Rad;
  return platform::Vec2{std::sin(r), std::cos(r)}.normalized();
}

}  // namespace Player::Movement
