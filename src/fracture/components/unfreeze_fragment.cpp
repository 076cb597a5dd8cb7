/*
 * Holds a fragment's rigid body frozen until a collision or trigger entry satisfies the trigger
 * rules. Both callbacks pass isFrozen_ to the rule and lead to Unfreeze, which frees this fragment
 * or the active ones under its parent, then invokes the completion event.
 */
#include "fracture/components/unfreeze_fragment.h"

#include "fracture/options/contact_facts.h"
#include "fracture/options/trigger_rules.h"
#include "fracture/options/shared_record.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace fracture {

void UnfreezeFragment::declareFields(platform::FieldVisitor& v) {
  v.field("triggerOptions", sharedRecord(triggerOptions));
  v.field("unfreezeAll", unfreezeAll);
  v.field("onFractureCompleted", onFractureCompleted);
}

void UnfreezeFragment::onCollisionEnter(const platform::Collision& collision) {
  if (unfreezeFiresOnContact(*triggerOptions, isFrozen_, contactFacts(collision))) Unfreeze();
}

void UnfreezeFragment::onTriggerEnter(platform::Collider& other) {
  if (unfreezeFiresOnTriggerEntry(*triggerOptions, isFrozen_, other.object().tag)) Unfreeze();
}

void UnfreezeFragment::Unfreeze() {
  platform::Transform* parent = transform().parent();
  // A fragment without a parent has no group to search, so it frees just itself even with
  // unfreezeAll set.
  if (unfreezeAll && parent) {
    // Fragments on active objects only, in hierarchy order; inactive ones stay frozen.
    for (UnfreezeFragment* fragment : parent->object().getComponentsInChildren<UnfreezeFragment>())
      fragment->UnfreezeThis();
  } else {
    UnfreezeThis();
  }
  // Invoked once for each Unfreeze, not for each fragment: 20 siblings released together give one
  // call.
  if (onFractureCompleted) onFractureCompleted->invoke();
}

void UnfreezeFragment::Refreeze() {
  if (auto* body = object().getComponent<platform::RigidBody>()) {
    // Clearing the velocities keeps motion from before the freeze out of the next release.
    body->setVelocity({});
    body->setAngularVelocity({});
    body->setConstraints(platform::RigidbodyConstraints::FreezeAll);
  }
  isFrozen_ = true;
}

void UnfreezeFragment::UnfreezeThis() {
  if (auto* body = object().getComponent<platform::RigidBody>()) {
    body->setConstraints(platform::RigidbodyConstraints::None);
    // A frozen body may have gone to sleep; released, it must fall.
    body->wakeUp();
  }
  isFrozen_ = false;
}

}  // namespace fracture
