// A capsule along one of the object's axes (0 x, 1 y, 2 z); height is end to end.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public ComponentOf<CapsuleCollider, CenteredCollider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  void setDirection(int axis);  // 0, 1 or 2

  bool describeShape(sim::ShapeDesc& out) const override;
  Bounds localBounds() const override;
  void declareFields(FieldVisitor& v) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int32_t direction_ = 1;
};

}  // namespace platform
