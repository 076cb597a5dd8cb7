// The marker component of a light coin: the coin itself is a feedback player, collected by the
// run manager's coin pass, not by its trigger.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class SphereCollider;
}

namespace Player {

class LightCoin : public platform::ComponentOf<LightCoin> {
 public:
  platform::Ref<platform::SphereCollider> coinSphere;  // nothing reads it
  void declareFields(platform::FieldVisitor& v) override;
};

}  // namespace Player
