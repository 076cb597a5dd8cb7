/*
 * Searches the allowed tags one by one and names the option fields for a visitor.
 */
#include "fracture/options/trigger_options.h"

#include <algorithm>

namespace fracture {

// An empty list allows no tag; filterCollisionsByTag decides what that means to each component.
bool TriggerOptions::IsTagAllowed(std::string_view tag) const {
  return std::find(triggerAllowedTags.begin(), triggerAllowedTags.end(), tag) != triggerAllowedTags.end();
}

void TriggerOptions::declareFields(platform::FieldVisitor& v) {
  v.field("triggerType", triggerType);
  v.field("minimumCollisionForce", minimumCollisionForce);
  v.field("filterCollisionsByTag", filterCollisionsByTag);
  v.field("triggerAllowedTags", triggerAllowedTags);
  v.field("triggerKey", triggerKey);
}

}  // namespace fracture
