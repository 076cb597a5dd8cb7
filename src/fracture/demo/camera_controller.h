// The demonstration's first-person camera: the mouse turns the parent body and tilts the camera,
// W, A, S and D push the parent body within a horizontal speed limit.
#pragma once

#include "platform/core/component.h"

namespace platform {
class RigidBody;
}

namespace fracture {

class CameraController final : public platform::ComponentOf<CameraController> {
 public:
  static constexpr float kPitchLimit = 80.0f;  // degrees up or down
  static constexpr float kSettleTime = 0.5f;   // seconds after the start in which the mouse turns nothing

  float acceleration = 100.0f;
  float maxSpeed = 5.0f;
  float mouseSensitivity = 5.0f;

  void declareFields(platform::FieldVisitor& v) override;
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;

 private:
  platform::RigidBody* ParentBody() const;

  float startTime = 0.0f;
  float elapsedTime = 0.0f;
};

}  // namespace fracture
