/*
 * Turns angles into directions and back, in degrees with y up, and builds layer masks.
 */
#include "game/run/aiming_math.h"

#include <cmath>

#include "platform/core/layers.h"
#include "platform/math/scalar.h"

namespace DefaultNamespace::Aiming {

float FacingYaw(platform::Vec3 forward) {
  float yaw = platform::Vec3::signedAngle(platform::Vec3::forward(), forward, platform::Vec3::up());
  // A quarter turn toward -x comes as -90 and leaves as 270.
  if (yaw < 0.0f) yaw += 360.0f;
  return yaw;
}

platform::Vec3 Direction(float polarDeg, float azimuthDeg) {
  const float p = polarDeg * platform::math::kDeg2Rad;
  const float t = azimuthDeg * platform::math::kDeg2Rad;
  // Polar 90 with azimuth 90 gives (1, 0, 0); polar 0 gives straight up whatever the azimuth.
  return {std::sin(p) * std::sin(t), std::cos(p), std::sin(p) * std::cos(t)};
}

std::uint32_t MaskWithout(std::int32_t layerA, std::int32_t layerB) {
  return ~(platform::layers::bit(layerA) | platform::layers::bit(layerB));
}

}  // namespace DefaultNamespace::Aiming
