// Keeps a pre-fractured fragment frozen in place until a qualifying hit, then releases it (and,
// by default, every active sibling under the same parent).
#pragma once

#include <memory>

#include "fracture/options/trigger_options.h"
#include "platform/core/event.h"
#include "platform/core/component.h"

namespace fracture {

class UnfreezeFragment final : public platform::ComponentOf<UnfreezeFragment> {
 public:
  // The conditions of a qualifying hit; the pre-fracture's own record.
  std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
  bool unfreezeAll = true;
  // Invoked after each unfreeze. The pre-fracture hands its own completion event (the same
  // object, shared by every fragment), so listeners that code adds to it at run time are called
  // as well as those of the scene data. Scene data may give none (null).
  std::shared_ptr<platform::Event<>> onFractureCompleted = std::make_shared<platform::Event<>>();

  bool isFrozen() const { return isFrozen_; }
  // Frozen again in place, as the pre-fracture left it (for an object handed out again).
  void Refreeze();

  void declareFields(platform::FieldVisitor& v) override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;

 private:
  void Unfreeze();
  void UnfreezeThis();

  bool isFrozen_ = true;
};

}  // namespace fracture
