// A sphere; its radius follows the largest of the object's scale components.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public ComponentOf<SphereCollider, CenteredCollider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);  // a negative or non-finite radius is refused with a logged error

  bool describeShape(sim::ShapeDesc& out) const override;
  Bounds localBounds() const override;
  Bounds bounds() const override;
  void declareFields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
