// The tests by which a contact, a trigger entry or a key press sets off a fracture or an
// unfreeze. Pure functions over what an event tells, so the rule table is testable without a
// physics world; the components gather the facts and call these.
#pragma once

#include <optional>
#include <string_view>

namespace fracture {

class TriggerOptions;

// What the rules need to know of a contact that began. A contact without points carries no tag.
struct ContactFacts {
  bool hasContactPoint = false;
  float collisionForce = 0.0f;  // as the collision reports it
  std::string_view otherTag;  // tag of the object owning the first point's other collider
};

// Fracture component: the tag filter is a gate that must be open.
bool fractureFiresOnContact(const TriggerOptions& options, const ContactFacts& contact);
bool fractureFiresOnTriggerEntry(const TriggerOptions& options, std::string_view otherTag);
bool fractureFiresOnKey(const TriggerOptions& options, bool triggerKeyWentDown);

// Unfreeze component: the tag filter only narrows; the trigger type and key are not read.
bool unfreezeFiresOnContact(const TriggerOptions& options, bool isFrozen, const ContactFacts& contact);
bool unfreezeFiresOnTriggerEntry(const TriggerOptions& options, bool isFrozen, std::string_view otherTag);

}  // namespace fracture
