/*
 * Holds a capsule's radius, total height and axis; setters store and announce only accepted
 * values, and the shape and bounds are derived from them.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

void CapsuleCollider::setRadius(float r) {
  if (!acceptLength(r, "the radius")) return;
  radius_ = r;
  changed();
}

void CapsuleCollider::setHeight(float h) {
  if (!acceptLength(h, "the height")) return;
  height_ = h;
  changed();
}

void CapsuleCollider::setDirection(int axis) {
  if (axis < 0 || axis > 2) {
    log::error("CapsuleCollider: the direction must be 0 (x), 1 (y) or 2 (z)", this);
    return;
  }
  direction_ = axis;
  changed();
}

bool CapsuleCollider::describeShape(sim::ShapeDesc& out) const {
  out.kind = sim::ShapeKind::Capsule;
  out.center = center_;
  out.radius = radius_;
  out.height = height_;
  // Clamped again because declareFields hands direction_ to the visitor directly, bypassing the
  // check in setDirection.
  out.axis = std::clamp(direction_, 0, 2);
  return true;
}

Bounds CapsuleCollider::localBounds() const {
  Vec3 size = Vec3::one() * (2.0f * radius_);
  // The height includes both round ends, so it cannot be less than the diameter: radius 0.5 with
  // height 0.6 gives 1.
  size[std::clamp(direction_, 0, 2)] = std::max(height_, 2.0f * radius_);
  return Bounds(center_, size);
}

void CapsuleCollider::declareFields(FieldVisitor& v) {
  CenteredCollider::declareFields(v);
  v.field("radius", radius_);
  v.field("height", height_);
  v.field("direction", direction_);
}

}  // namespace platform
