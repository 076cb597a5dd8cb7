/*
 * Validates the box's size, hands its unscaled shape to the simulation and exposes the size as a
 * field.
 */
#include "platform/physics/box_collider.h"


namespace platform {

void BoxCollider::setSize(Vec3 s) {
  // All three are checked before storing, so a refusal keeps the old size whole.
  if (!acceptLength(s.x, "the size") || !acceptLength(s.y, "the size") || !acceptLength(s.z, "the size")) return;
  size_ = s;
  changed();
}

bool BoxCollider::describeShape(sim::ShapeDesc& out) const {
  out.kind = sim::ShapeKind::Box;
  out.center = center_;
  out.size = size_;
  return true;
}

void BoxCollider::declareFields(FieldVisitor& v) {
  CenteredCollider::declareFields(v);
  v.field("size", size_);
}

}  // namespace platform
