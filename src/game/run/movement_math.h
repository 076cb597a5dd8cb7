// The character's movement maths: camera-relative direction, velocity ramp, turning and blend.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace Player::Movement {

// The asked-for world direction before normalising: the stick's y along f (from the camera to
// the character, flat) and its x to the right of f for an upright character.
platform::Vec3 CameraRelative(platform::Vec3 characterPos, platform::Vec3 cameraPos, platform::Vec3 up,
                              platform::Vec3 input);
// The signed angle in degrees from `forward` to `velocity` about the world up axis, in
// [-180, 180]; positive (and 0) when the velocity lies to the right.
float AngleFromFacing(platform::Vec3 forward, platform::Vec3 velocity);
// Whether a motion at `angle` degrees from the facing turns the character: strictly between 45
// and 135 degrees either side.
bool TurnsCharacter(float angle);
// The rotation turned from `current` toward the look rotation along `movement` by at most
// `maxDegrees`.
platform::Quat TurnToward(const platform::Quat& current, platform::Vec3 movement, float maxDegrees);
// The blend of a motion at `angle` degrees: (sin, cos), normalised.
platform::Vec2 BlendOf(float angle);

}  // namespace Player::Movement
