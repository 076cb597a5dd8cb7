// What the trigger rules read of a platform collision.
#pragma once

#include "fracture/options/trigger_rules.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace fracture {

// The first contact point names the other collider, whose object's tag is tested. The
// collision force is the one the physics layer reports.
inline ContactFacts contactFacts(const platform::Collision& collision) {
  ContactFacts facts;
  if (collision.contacts.empty()) return facts;
  facts.hasContactPoint = true;
  facts.collisionForce = collision.collisionForce();
  const platform::Collider* other = collision.contacts.front().otherCollider;
  if (other && other->hasOwner()) facts.otherTag = other->object().tag;
  return facts;
}

}  // namespace fracture
