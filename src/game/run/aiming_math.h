// The aim direction of the eye beams from an elevation, a turn and the player's facing.
#pragma once

#include <cstdint>

#include "platform/math/vec3.h"

namespace DefaultNamespace::Aiming {

// The signed angle in degrees from the world forward (0, 0, 1) to `forward` about the world up
// axis, in [0, 360): positive turns toward +x; 0 for a (near) zero forward.
float FacingYaw(platform::Vec3 forward);
// The unit direction at polar angle `polarDeg` from the up axis and azimuth `azimuthDeg` from the
// world forward toward +x.
platform::Vec3 Direction(float polarDeg, float azimuthDeg);
// Every layer except these two (an index outside 0-31 removes nothing).
std::uint32_t MaskWithout(std::int32_t layerA, std::int32_t layerB);

}  // namespace DefaultNamespace::Aiming
