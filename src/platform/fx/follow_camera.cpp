#include "platform/fx/follow_camera.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace platform {

void FollowCamera::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("offset", offset);
  v.field("damping", damping);
  v.field("lookAtTarget", lookAtTarget);
  v.field("lookAtOffset", lookAtOffset);
}

void FollowCamera::onStart() {
  if (target) snap();
}

Vec3 FollowCamera::position() const { return transform().position(); }

void FollowCamera::reportMissingTarget() {
  if (!reported_) log::error("FollowCamera has no target; it stays where it is", this);
  reported_ = true;
}

void FollowCamera::snap() {
  SceneObject* t = target.get();
  if (!t) {
    reportMissingTarget();
    return;
  }
  follow_ = t->transform().position() + offset;
  placed_ = true;
  transform().setPosition(follow_);
  if (lookAtTarget) transform().lookAt(t->transform().position() + lookAtOffset);
}

void FollowCamera::onLateUpdate() {
  SceneObject* t = target.get();
  if (!t) {
    reportMissingTarget();
    return;
  }
  const Vec3 goal = t->transform().position() + offset;
  const float dt = world().time().deltaTime;
  if (!placed_ || !(damping > 0.0f) || !std::isfinite(damping)) {
    follow_ = goal;
    placed_ = true;
  } else {
    const float keep = std::exp(-damping * dt);
    follow_ = goal + (follow_ - goal) * keep;
  }
  transform().setPosition(follow_);
  if (lookAtTarget) {
    const Vec3 at = t->transform().position() + lookAtOffset;
    if (!Vec3::coincident(at, follow_)) transform().lookAt(at);
  }
}

}  // namespace platform
