// Where an eye beam and its end effect go for an eye, an aim point and a length limit.
#pragma once

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace Player::Beams {

struct BeamPose {
  platform::Vec3 direction;  // unit, or zero when the aim point sits on the eye
  float length = 0.0f;       // the distance to the aim point, at most the limit
  platform::Vec3 beamPosition;  // the beam's centre
  platform::Quat beamRotation;  // looking along the direction (neutral for a zero direction)
  platform::Vec3 beamScale;     // (0.1, 0.1, length): a unit shape along forward spans the beam
  platform::Vec3 endPosition;   // the end effect
};

BeamPose PoseFor(platform::Vec3 eye, platform::Vec3 target, float lengthLimit);

}  // namespace Player::Beams
