/*
 * Places a beam from the eye toward the aim point, cut at the length limit.
 */
#include "game/run/beam_math.h"

namespace Player::Beams {

BeamPose PoseFor(platform::Vec3 eye, platform::Vec3 target, float lengthLimit) {
  const platform::Vec3 toTarget = target - eye;
  const float distance = toTarget.magnitude();
  BeamPose pose;
  pose.length = distance <= lengthLimit ? distance : lengthLimit;
  pose.direction = toTarget.normalized();
  // The beam is placed by its centre, hence the half: distance 10 with limit 4 puts the centre 2
  // and the end 4 from the eye.
  pose.beamPosition = eye + pose.direction * pose.length * 0.5f;
  pose.beamRotation = platform::Quat::lookRotation(pose.direction, platform::Vec3::up());
  pose.beamScale = {0.1f, 0.1f, pose.length};
  pose.endPosition = eye + pose.direction * pose.length;
  return pose;
}

}  // namespace Player::Beams
