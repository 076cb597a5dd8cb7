/*
 * Keeps a body's settings in members and mirrors them into a simulation object while one is
 * linked. Setters store the value first, then pass it on if `link_.sim` is set, so they work
 * before the body is enabled too. Velocity, sleep state and position are read from the linked
 * object, otherwise from the members or the transform. Enabling and disabling add the body to the
 * physics service and remove it.
 */
#include "platform/physics/rigid_body.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sim/sim_world.h"

namespace platform {
namespace {

std::string nameOf(const Component& c) { return c.hasOwner() ? c.object().name : std::string(); }

}  // namespace

// The link and the sleep request are not copied: a copy of a sleeping body starts without a
// simulation object and reports itself awake.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

bool RigidBody::refuseBad(Vec3 v, const char* what) const {
  if (v.isFinite()) return false;
  log::error(std::string("RigidBody on '") + nameOf(*this) + "': " + what + " must be finite; ignored", this);
  return true;
}

void RigidBody::setMass(float mass) {
  // NaN fails every comparison and infinity is above zero, so the sign test alone would let both
  // through.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    log::error("RigidBody on '" + nameOf(*this) + "': mass must be positive and finite, not " +
                   std::to_string(mass) + "; it stays " + std::to_string(mass_),
               this);
    return;
  }
  mass_ = mass;
  if (link_.sim) link_.sim->setMass(mass);
}

bool RigidBody::acceptDrag(float drag, const char* what) const {
  // Unlike mass, zero is accepted here.
  if (std::isfinite(drag) && drag >= 0.0f) return true;
  log::error("RigidBody on '" + nameOf(*this) + "': " + what + " must be finite and not negative; ignored", this);
  return false;
}

void RigidBody::setDrag(float drag) {
  if (!acceptDrag(drag, "drag")) return;
  drag_ = drag;
  if (link_.sim) link_.sim->setDrag(drag);
}

void RigidBody::setAngularDrag(float drag) {
  if (!acceptDrag(drag, "angular drag")) return;
  angularDrag_ = drag;
  if (link_.sim) link_.sim->setAngularDrag(drag);
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (link_.sim) link_.sim->setUseGravity(on);
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (link_.sim) link_.sim->setKinematic(kinematic);
}

void RigidBody::setConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (link_.sim) link_.sim->setConstraints(static_cast<uint32_t>(constraints));
}

Vec3 RigidBody::velocity() const { return link_.sim ? link_.sim->velocity() : velocity_; }

void RigidBody::setVelocity(Vec3 v) {
  if (refuseBad(v, "velocity")) return;
  velocity_ = v;
  if (link_.sim) link_.sim->setVelocity(v);
}

Vec3 RigidBody::angularVelocity() const { return link_.sim ? link_.sim->angularVelocity() : angularVelocity_; }

void RigidBody::setAngularVelocity(Vec3 w) {
  if (refuseBad(w, "angular velocity")) return;
  angularVelocity_ = w;
  if (link_.sim) link_.sim->setAngularVelocity(w);
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
  // Checked before the link, so a bad force is logged even when the body is out of the world.
  if (refuseBad(force, "force")) return;
  // Forces on a body outside the world have nothing to act on.
  if (!link_.sim) return;
  link_.sim->addForce(force, mode == ForceMode::Acceleration ? sim::ForceMode::Acceleration : sim::ForceMode::Force);
}

void RigidBody::addRelativeForce(Vec3 force, ForceMode mode) {
  if (refuseBad(force, "force")) return;
  // Uses the transform's rotation at the time of the call; turning the body later does not
  // redirect the force.
  addForce(transform().rotation() * force, mode);
}

void RigidBody::addTorque(Vec3 torque) {
  if (refuseBad(torque, "torque")) return;
  if (link_.sim) link_.sim->addTorque(torque);
}

void RigidBody::sleep() {
  // Without a simulation object the request is only remembered, and isSleeping() answers from it
  // until wakeUp() clears it.
  if (link_.sim) link_.sim->sleep();
  else sleepWhenAdded_ = true;
}

void RigidBody::wakeUp() {
  // Cleared even while linked, so that an earlier request to sleep does not outlast the waking.
  sleepWhenAdded_ = false;
  if (link_.sim) link_.sim->wakeUp();
}

bool RigidBody::isSleeping() const { return link_.sim ? link_.sim->isSleeping() : sleepWhenAdded_; }

Vec3 RigidBody::position() const { return link_.sim ? link_.sim->pose().position : transform().position(); }

void RigidBody::declareFields(FieldVisitor& v) {
  v.field("mass", mass_);
  v.field("drag", drag_);
  v.field("angularDrag", angularDrag_);
  v.field("useGravity", useGravity_);
  v.field("isKinematic", isKinematic_);
  v.field("constraints", constraints_);
  v.field("velocity", velocity_);
  v.field("angularVelocity", angularVelocity_);
}

void RigidBody::onEnable() { world().service<PhysicsWorld>().add(*this); }

void RigidBody::onDisable() {
  // The lookup can give null, and then there is no list to leave.
  if (PhysicsWorld* w = world().findService<PhysicsWorld>()) w->remove(*this);
}

}  // namespace platform
