// A simulated body: the colliders on its object and below it (down to the next body) are its shape.
#pragma once

#include "platform/core/component.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_link.h"

namespace platform {

class PhysicsWorld;

class RigidBody : public ComponentOf<RigidBody> {
 public:
  float mass() const { return mass_; }
  // Positive and finite; the inertia follows. Anything else is refused with a logged error.
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  // A change wakes the body.
  void setConstraints(RigidbodyConstraints constraints);

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 w);

  // Forces act during the next physics step only; never as an impulse.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // The force in the body's own axes.
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque);

  // Stops the body where it is, even in mid-air, until it is woken.
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  // The pose the simulation holds (the transform's, between steps).
  Vec3 position() const;

  void declareFields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  bool refuseBad(Vec3 v, const char* what) const;
  bool acceptDrag(float drag, const char* what) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Velocities kept while the body is out of the world; copies take the live values.
  Vec3 velocity_;
  Vec3 angularVelocity_;
  bool sleepWhenAdded_ = false;
  PhysicsLink link_;

 public:
  RigidBody() = default;
  RigidBody(const RigidBody& other);
};

}  // namespace platform
