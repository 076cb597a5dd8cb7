/*
 * Throws a copy of the template object from this object's position along its forward direction
 * when the fire key goes down, after removing earlier projectiles.
 */
#include "fracture/demo/projectile.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/rigid_body.h"

namespace fracture {

void Projectile::declareFields(platform::FieldVisitor& v) {
  v.field("projectile", projectile);
  v.field("initialVelocity", initialVelocity);
  v.field("FireKey", FireKey);
}

void Projectile::onUpdate() {
  if (!world().service<platform::InputService>().keyDown(FireKey)) return;
  if (!projectile) {
    if (!reportedNoTemplate_) platform::log::error("Projectile: no projectile to throw", this);
    reportedNoTemplate_ = true;
    return;
  }
  // Runs before the new copy exists, so the search cannot catch it. Earlier copies are found by
  // tag alone, so the template itself must carry "Projectile" for them to be removed.
  for (platform::SceneObject* earlier : world().findAllWithTag("Projectile")) world().destroy(*earlier);
  platform::SceneObject& copy = world().instantiate(*projectile, transform().position(), platform::Quat::identity());
  if (auto* body = copy.getComponent<platform::RigidBody>()) body->setVelocity(transform().forward() * initialVelocity);
}

}  // namespace fracture
