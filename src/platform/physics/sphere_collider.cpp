/*
 * Keeps the radius in the object's own units: the shape description and local box use it unscaled,
 * and the world box alone multiplies it by the scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace platform {

void SphereCollider::setRadius(float r) {
  if (!acceptLength(r, "the radius")) return;
  radius_ = r;
  changed();
}

bool SphereCollider::describeShape(sim::ShapeDesc& out) const {
  out.kind = sim::ShapeKind::Sphere;
  out.center = center_;
  out.radius = radius_;
  return true;
}

Bounds SphereCollider::localBounds() const { return Bounds(center_, Vec3::one() * (2.0f * radius_)); }

Bounds SphereCollider::bounds() const {
  Vec3 s = transform().lossyScale();
  // Scale (1, -3, 2) gives k = 3, so radius 0.5 makes a world box 3 wide; fabs lets a mirrored
  // axis count by its size.
  float k = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
  return Bounds(transform().transformPoint(center_), Vec3::one() * (2.0f * radius_ * k));
}

void SphereCollider::declareFields(FieldVisitor& v) {
  CenteredCollider::declareFields(v);
  v.field("radius", radius_);
}

}  // namespace platform
