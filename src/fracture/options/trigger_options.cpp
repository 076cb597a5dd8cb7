#include "fracture/options/trigger_options.h"

#include <algorithm>

namespace fracture {

bool TriggerOptions::IsTagAllowed(std::string_view tag) const {
  return std::find(triggerAllowedTags.begin(), triggerAllowedTags.end(), tag) != triggerAllowedTags.end();
}

}  // namespace fracture
