// Moves the run's character: camera-relative stick input, a velocity ramp toward full speed,
// extra downward pull, turning while the motion is sideways, and two walk-blend parameters.
#pragma once

#include <cstdint>

#include "game/run/run_widgets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/fx/follow_camera.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {
class RigidBody;
}

namespace Player {

class PlayerController : public platform::ComponentOf<PlayerController> {
 public:
  platform::Ref<platform::RigidBody> rb;
  // Top speed; written every frame by the player. Scene data under the former name "speed" is
  // read into it too.
  float maxSpeed = 0.0f;
  float acceleration = 0.0f;
  // The follow camera: its position sets the forward direction of the stick.
  platform::Ref<platform::FollowCamera> playerCamera;
  platform::Ref<DefaultNamespace::RunWidgets::Animator> playerAnimator;

  void declareFields(platform::FieldVisitor& v) override;
  void onStart() override;
  void onUpdate() override;

  // The movement joystick's value: x the stick's x, z the stick's y.
  void SetInput(platform::Vec2 input);

  // ---- read-outs for tests ----
  platform::Vec3 currentMoveSpeed() const { return _currentMoveSpeed; }
  platform::Vec3 movement() const { return _movement; }
  platform::Vec2 animatorBlend() const { return _animatorBlend; }
  float animatorTimer() const { return _animatorTimer; }

  static const std::int32_t ForwardDiffX;
  static const std::int32_t ForwardDiffY;
  static constexpr float AnimatorLerp2ZeroTime = 0.2f;

 private:
  void Move();
  void AnimatorRotate();
  void Rotate() {}

  platform::Vec3 _input;
  platform::Vec3 _movement;
  platform::Vec3 _currentMoveSpeed;
  float _animatorTimer = 0.0f;
  platform::Vec2 _tempBlend;
  platform::Vec2 _animatorBlend;
};

}  // namespace Player
