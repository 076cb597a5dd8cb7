#include "platform/fx/follow_camera.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/quat.h"
#include "platform/physics/physics_world.h"

namespace platform {

namespace {
// Eased back out to within this (a millimetre), the camera follows plainly again.
constexpr float kOutTolerance = 1e-3f;
// Kept between the swept box and what it met: the engine rounds box corners by a few centimetres.
constexpr float kSkin = 0.05f;
// Held in nearer than this (metres along the line), the camera looks partly down the line.
constexpr float kLookAlongLineFrom = 2.0f;
// Held in nearer than this, it looks wholly down the line.
constexpr float kLookAlongLineTo = 0.5f;
}  // namespace

void FollowCamera::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("offset", offset);
  v.field("damping", damping);
  v.field("lookAtTarget", lookAtTarget);
  v.field("lookAtOffset", lookAtOffset);
  v.field("avoidObstacles", avoidObstacles);
  v.field("obstacleLayers", obstacleLayers);
  v.field("lineOfSightOffset", lineOfSightOffset);
  v.field("obstacleRadius", obstacleRadius);
}

void FollowCamera::onStart() {
  if (target) snap();
}

Vec3 FollowCamera::position() const { return transform().position(); }

void FollowCamera::reportMissingTarget() {
  if (!reported_) log::error("FollowCamera has no target; it stays where it is", this);
  reported_ = true;
}

float FollowCamera::checkedRadius() {
  if (std::isfinite(obstacleRadius) && obstacleRadius >= 0.0f) return obstacleRadius;
  if (!reportedRadius_) log::error("FollowCamera: obstacleRadius must be a number of 0 or more; 0 is used", this);
  reportedRadius_ = true;
  return 0.0f;
}

Vec3 FollowCamera::placeClear(const SceneObject& t, bool easeOut, float dt) {
  if (!avoidObstacles) {
    reach_ = -1.0f;  // switched off while held in: plainly following again
    return follow_;
  }
  const Vec3 from = t.transform().position() + lineOfSightOffset;
  const Vec3 toCamera = follow_ - from;
  const float length = toCamera.magnitude();
  if (!std::isfinite(length) || length < 1e-4f) return follow_;
  const Vec3 direction = toCamera / length;
  const float radius = checkedRadius();
  auto& physics = world().service<PhysicsWorld>();
  // The line itself, a radius beyond the wanted place: what it meets is kept a radius ahead.
  float allowed = length;
  if (auto hit = physics.raycast(from, direction, length + radius, obstacleLayers, QueryTriggers::Ignore))
    allowed = std::fmax(0.0f, hit->distance - radius);
  if (radius > 0.0f) {
    // A box swept along the line keeps the room on the sides too: a wall the line merely grazes
    // stays a radius away (and a shake added afterwards out of it). What the box touches where
    // it starts (the target against a wall) is left to the line, or the camera would sink into
    // the target whenever it stands by a wall.
    for (const RaycastHit& hit : physics.boxCastAll(from, Vec3(radius, radius, radius), direction, Quat::identity(),
                                                    length, obstacleLayers, QueryTriggers::Ignore)) {
      if (!(hit.distance > 0.0f)) continue;
      allowed = std::fmin(allowed, std::fmax(0.0f, hit.distance - kSkin));
      break;
    }
  }
  if (reach_ < 0.0f || allowed <= reach_ || !easeOut || !(damping > 0.0f) || !std::isfinite(damping)) {
    reach_ = allowed;  // in at once: the camera never waits inside a wall
  } else {
    reach_ = allowed + (reach_ - allowed) * std::exp(-damping * dt);
  }
  if (reach_ >= length - kOutTolerance) {
    reach_ = -1.0f;  // all the way out: the plain follow again
    return follow_;
  }
  lineDirection_ = direction;
  return from + direction * reach_;
}

Vec3 FollowCamera::lookDirection(const SceneObject& t, Vec3 at) const {
  const Vec3 toLook = t.transform().position() + lookAtOffset - at;
  const Vec3 atTarget = toLook.magnitude() > 1e-4f ? toLook.normalized() : Vec3{};
  if (reach_ < 0.0f || reach_ >= kLookAlongLineFrom) return atTarget;
  // Held in close, the camera stands at (or inside) the target and below the point it looks at:
  // looking there would show the sky. It looks down the line instead, over the target's
  // shoulder and ahead, blending back to the target as it moves out.
  const float share = math::clamp01((reach_ - kLookAlongLineTo) / (kLookAlongLineFrom - kLookAlongLineTo));
  const Vec3 blended = Vec3::lerp(-lineDirection_, atTarget, share);
  return blended.magnitude() > 1e-4f ? blended.normalized() : -lineDirection_;
}

void FollowCamera::place(const SceneObject& t, Vec3 at) {
  transform().setPosition(at);
  if (!lookAtTarget) return;
  const Vec3 direction = lookDirection(t, at);
  if (direction.magnitude() > 0.5f) transform().lookAt(at + direction);
}

void FollowCamera::snap() {
  SceneObject* t = target.get();
  if (!t) {
    reportMissingTarget();
    return;
  }
  follow_ = t->transform().position() + offset;
  placed_ = true;
  place(*t, placeClear(*t, false, 0.0f));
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
  place(*t, placeClear(*t, true, dt));
}

}  // namespace platform
