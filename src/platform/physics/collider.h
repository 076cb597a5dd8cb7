// The base of every collider: trigger flag, material, the body it belongs to and world bounds.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/math/bounds.h"
#include "platform/physics/physics_link.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/sim/sim_types.h"

namespace platform {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  const std::shared_ptr<PhysicsMaterial>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial> material);

  // The nearest live body on this object or above it, or nullptr for a static collider.
  RigidBody* attachedRigidbody() const;
  // The world-space box around the collider; also defined while its object is inactive.
  virtual Bounds bounds() const;

  // The geometry in the object's local frame, before its scale; false when there is none.
  virtual bool describeShape(sim::ShapeDesc& out) const = 0;
  // A box around the geometry in the object's local frame, before its scale.
  virtual Bounds localBounds() const = 0;
  // Counts changes of the geometry, the trigger flag and the material.
  uint64_t version() const { return version_; }

  void declareFields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

 protected:
  // Geometry setters call this so the physics world rebuilds the shape.
  void changed();
  // Setter checks: false (with a logged error naming the collider type) for a value that is not
  // finite, or for a length that is negative.
  bool acceptPoint(Vec3 v, const char* what) const;
  bool acceptLength(float v, const char* what) const;

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  std::shared_ptr<PhysicsMaterial> material_;
  uint64_t version_ = 0;
  PhysicsLink link_;
};

// A collider with a centre offset in its object's frame (spheres, boxes, capsules).
class CenteredCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  void declareFields(FieldVisitor& v) override;

 protected:
  Vec3 center_;
};

}  // namespace platform
