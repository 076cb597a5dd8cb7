/*
 * Poses limbs from a walk cycle driven by measured movement. onStart() records each limb's rest
 * rotation and the starting position; onLateUpdate() then turns the ground covered since the last
 * frame into a smoothed speed, advances a phase by it, and hands angles to pose(). The animator is
 * only read, for the two blend values that split the swing into fore-aft and sideways parts.
 */
#include "platform/fx/walk_rig.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/animator.h"
#include "platform/math/scalar.h"

namespace platform {

void WalkRig::declareFields(FieldVisitor& v) {
  v.field("animator", animator);
  v.field("leftLeg", leftLeg);
  v.field("rightLeg", rightLeg);
  v.field("leftArm", leftArm);
  v.field("rightArm", rightArm);
  v.field("body", body);
  v.field("sidewaysParameter", sidewaysParameter);
  v.field("forwardParameter", forwardParameter);
  v.field("strideLength", strideLength);
  v.field("fullSwingSpeed", fullSwingSpeed);
  v.field("legSwingDegrees", legSwingDegrees);
  v.field("armSwingDegrees", armSwingDegrees);
  v.field("sideSwingDegrees", sideSwingDegrees);
  v.field("leanDegrees", leanDegrees);
}

void WalkRig::onStart() {
  auto bind = [](Limb& limb, const Ref<SceneObject>& object) {
    limb.object = object;
    if (SceneObject* o = object.get()) limb.rest = o->transform().localRotation();
  };
  bind(legs_[0], leftLeg);
  bind(legs_[1], rightLeg);
  bind(arms_[0], leftArm);
  bind(arms_[1], rightArm);
  bind(body_, body);
  if (!animator) animator = object().getComponent<Animator>();
  lastPosition_ = transform().position();
  measured_ = true;
}

void WalkRig::pose(Limb& limb, float pitch, float roll) {
  // Each pose starts from the rest rotation, not the current one, so angles never add up over
  // frames.
  if (SceneObject* o = limb.object.get()) o->transform().setLocalRotation(limb.rest * Quat::euler(pitch, 0.0f, roll));
}

void WalkRig::onLateUpdate() {
  Animator* a = animator.get();
  if (!a) {
    if (!reported_) log::error("WalkRig has no Animator; the limbs stay at rest", this);
    reported_ = true;
    return;
  }
  const float dt = world().time().deltaTime;
  const Vec3 now = transform().position();
  // A zero time step would divide by zero, so the speed is then kept as it was.
  if (measured_ && dt > 0.0f) {
    // Height is dropped, so falling or jumping does not swing the limbs.
    const Vec3 step{now.x - lastPosition_.x, 0.0f, now.z - lastPosition_.z};
    const float measured = step.magnitude() / dt;
    // A little smoothing so the swing does not jitter with the frame rate.
    speed_ += (measured - speed_) * math::clamp01(dt * 12.0f);
  }
  lastPosition_ = now;
  measured_ = true;

  float bx = a->getFloat(sidewaysParameter);
  float by = a->getFloat(forwardParameter);
  if (!std::isfinite(bx)) bx = 0.0f;
  if (!std::isfinite(by)) by = 0.0f;
  const float amount = fullSwingSpeed > 0.0f ? math::clamp01(speed_ / fullSwingSpeed) : 0.0f;
  const float stride = strideLength > 0.01f ? strideLength : 0.01f;
  // Backward walking runs the cycle the other way; sideways runs it forward.
  const float direction = by < -0.1f ? -1.0f : 1.0f;
  // Covering one strideLength adds a full turn of 2 pi. fmod keeps the sign, so walking backward
  // can leave the phase negative, which sin() accepts.
  phase_ = std::fmod(phase_ + direction * speed_ * dt / stride * 2.0f * math::kPi, 2.0f * math::kPi);
  const float s = std::sin(phase_) * amount;

  // The legs take the size of the forward value only, because the phase already carries the
  // direction.
  const float legPitch = s * legSwingDegrees * std::fabs(by);
  const float legRoll = s * sideSwingDegrees * bx;
  pose(legs_[0], legPitch, legRoll);
  pose(legs_[1], -legPitch, -legRoll);
  const float armPitch = s * armSwingDegrees * by;
  // The absolute sine with opposite signs per arm keeps each arm rolling to one side of its rest
  // pose instead of swinging across it.
  const float armRoll = std::fabs(s) * sideSwingDegrees * 0.5f * std::fabs(bx);
  pose(arms_[0], -armPitch, armRoll);
  pose(arms_[1], armPitch, -armRoll);
  pose(body_, leanDegrees * by * amount, -leanDegrees * bx * amount);
}

}  // namespace platform
