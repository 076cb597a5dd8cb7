/*
 * Checks values set on colliders and turns accepted changes into rebuild requests for the physics
 * world. Setters store the value and call changed(), which raises the version and marks the
 * world's structure; the shape itself is rebuilt at the next sync. Enabling and disabling register
 * and unregister the collider there.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  changed();
}

void Collider::setSharedMaterial(std::shared_ptr<PhysicsMaterial> material) {
  material_ = std::move(material);
  changed();
}

void Collider::changed() {
  ++version_;
  // An unregistered collider needs only the new version, because add() marks the structure itself.
  if (link_.registered) {
    if (PhysicsWorld* w = world().findService<PhysicsWorld>()) w->markStructureChanged();
  }
}

bool Collider::acceptPoint(Vec3 v, const char* what) const {
  if (v.isFinite()) return true;
  log::error(typeName() + ": " + what + " must be finite; ignored", this);
  return false;
}

bool Collider::acceptLength(float v, const char* what) const {
  if (std::isfinite(v) && v >= 0.0f) return true;
  log::error(typeName() + ": " + what + " must be finite and not negative; ignored", this);
  return false;
}

RigidBody* Collider::attachedRigidbody() const {
  if (link_.registered) return link_.body;
  return hasOwner() ? PhysicsWorld::nearestLiveBody(object()) : nullptr;
}

Bounds Collider::bounds() const {
  Bounds local = localBounds();
  Mat4 m = transform().localToWorld();
  Vec3 lo = local.min(), hi = local.max();
  Bounds out;
  bool first = true;
  // All eight corners are transformed, since rotation can make a different one the extreme. A unit
  // cube turned 45 degrees about y gets a box about 1.41 wide in x and z.
  for (int i = 0; i < 8; ++i) {
    Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vec3 p = m.multiplyPoint3x4(corner);
    // Starting at the first corner keeps a default box's own position out of the result.
    if (first) out = Bounds(p, Vec3::zero());
    else out.encapsulate(p);
    first = false;
  }
  return out;
}

void CenteredCollider::setCenter(Vec3 c) {
  if (!acceptPoint(c, "the centre")) return;
  center_ = c;
  changed();
}

void CenteredCollider::declareFields(FieldVisitor& v) {
  Collider::declareFields(v);
  v.field("center", center_);
}

void Collider::declareFields(FieldVisitor& v) {
  v.field("isTrigger", isTrigger_);
  v.field("material", material_);
}

void Collider::onEnable() { world().service<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  if (PhysicsWorld* w = world().findService<PhysicsWorld>()) w->remove(*this);
}

}  // namespace platform
