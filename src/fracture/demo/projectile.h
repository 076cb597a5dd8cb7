// The demonstration's launcher: `FireKey` replaces the thrown projectile with a new one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/key_code.h"

namespace fracture {

class Projectile final : public platform::ComponentOf<Projectile> {
 public:
  platform::Ref<platform::SceneObject> projectile;  // tagged "Projectile", with a rigid body
  float initialVelocity = 0.0f;
  platform::Key FireKey = platform::Key::None;

  void declareFields(platform::FieldVisitor& v) override;
  void onUpdate() override;

 private:
  bool reportedNoTemplate_ = false;
};

}  // namespace fracture
