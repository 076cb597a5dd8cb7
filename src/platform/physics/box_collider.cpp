#include "platform/physics/box_collider.h"

#include "platform/core/log.h"

namespace platform {

void BoxCollider::setCenter(Vec3 c) {
  if (!c.isFinite()) {
    log::error("BoxCollider: the centre must be finite", this);
    return;
  }
  center_ = c;
  changed();
}

void BoxCollider::setSize(Vec3 s) {
  if (!s.isFinite() || s.x < 0.0f || s.y < 0.0f || s.z < 0.0f) {
    log::error("BoxCollider: the size must be finite and not negative", this);
    return;
  }
  size_ = s;
  changed();
}

bool BoxCollider::shapeSpec(sim::ShapeSpec& out) const {
  out.kind = sim::ShapeKind::Box;
  out.center = center_;
  out.size = size_;
  return true;
}

void BoxCollider::declareFields(FieldVisitor& v) {
  Collider::declareFields(v);
  v.field("center", center_);
  v.field("size", size_);
}

}  // namespace platform
