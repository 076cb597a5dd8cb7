// An oriented box in the object's frame, scaled with it.
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public ComponentOf<BoxCollider, CenteredCollider> {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);  // negative or non-finite sizes are refused with a logged error

  bool describeShape(sim::ShapeDesc& out) const override;
  Bounds localBounds() const override { return Bounds(center_, size_); }
  void declareFields(FieldVisitor& v) override;

 private:
  Vec3 size_ = Vec3::one();
};

}  // namespace platform
