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
  // Invoked after each unfreeze.
  platform::Event<> onFractureCompleted;

  bool isFrozen() const { return isFrozen_; }

  void declareFields(platform::FieldVisitor& v) override;
  void onCollisionEnter(const platform::Collision& collision) override;
  void onTriggerEnter(platform::Collider& other) override;

 private:
  void Unfreeze();
  void UnfreezeThis();

  bool isFrozen_ = true;
};

}  // namespace fracture
