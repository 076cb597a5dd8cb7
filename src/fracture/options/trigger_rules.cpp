/*
 * Decides from the options and the facts of one event whether a fracture or an unfreeze goes off.
 * Each public function requires all of its conditions at once; the file-local helpers hold the
 * force test and the two readings of the tag filter. No state is kept, so the calls may come in
 * any order.
 */
#include "fracture/options/trigger_rules.h"

#include "fracture/options/trigger_options.h"

namespace fracture {

namespace {

// The fracture component's reading: with the filter off nothing passes.
bool fractureTagGateOpen(const TriggerOptions& options, std::string_view tag) {
  return options.filterCollisionsByTag && options.IsTagAllowed(tag);
}

// The unfreeze component's reading: with the filter off every tag passes.
bool unfreezeTagPasses(const TriggerOptions& options, std::string_view tag) {
  return !options.filterCollisionsByTag || options.IsTagAllowed(tag);
}

// The comparison is strict: with a minimum of 0 a contact of force 0 does not count, and neither
// does one without a contact point, whatever its force.
bool contactStrongEnough(const TriggerOptions& options, const ContactFacts& contact) {
  return contact.hasContactPoint && contact.collisionForce > options.minimumCollisionForce;
}

}  // namespace

bool fractureFiresOnContact(const TriggerOptions& options, const ContactFacts& contact) {
  return options.triggerType == TriggerType::Collision && contactStrongEnough(options, contact) &&
         fractureTagGateOpen(options, contact.otherTag);
}

bool fractureFiresOnTriggerEntry(const TriggerOptions& options, std::string_view otherTag) {
  return options.triggerType == TriggerType::Trigger && fractureTagGateOpen(options, otherTag);
}

bool fractureFiresOnKey(const TriggerOptions& options, bool triggerKeyWentDown) {
  return options.triggerType == TriggerType::Keyboard && triggerKeyWentDown;
}

bool unfreezeFiresOnContact(const TriggerOptions& options, bool isFrozen, const ContactFacts& contact) {
  return isFrozen && contactStrongEnough(options, contact) && unfreezeTagPasses(options, contact.otherTag);
}

bool unfreezeFiresOnTriggerEntry(const TriggerOptions& options, bool isFrozen, std::string_view otherTag) {
  return isFrozen && unfreezeTagPasses(options, otherTag);
}

}  // namespace fracture
