// What sets off a fracture or an unfreeze. Shared by reference between a component and the
// components it puts on fragment templates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_visitor.h"
#include "platform/input/key_code.h"

namespace fracture {

enum class TriggerType : int32_t {
  Collision = 0,  // a physical contact with another collider
  Trigger = 1,    // another collider entering the object's trigger volume
  Keyboard = 2,   // a key press
};

class TriggerOptions {
 public:
  TriggerType triggerType = TriggerType::Collision;
  // A contact counts only with a collision force strictly above this.
  float minimumCollisionForce = 0.0f;
  // Read differently by the two components: see trigger_rules.h.
  bool filterCollisionsByTag = false;
  std::vector<std::string> triggerAllowedTags;
  // Sets off a fracture when triggerType is Keyboard.
  platform::Key triggerKey = platform::Key::None;

  // Exact, case-sensitive membership; does not look at filterCollisionsByTag.
  bool IsTagAllowed(std::string_view tag) const;

  void declareFields(platform::FieldVisitor& v);
};

}  // namespace fracture
