/*
 * Each frame turns the stored stick value into a unit direction seen from the camera, ramps a
 * velocity toward it, gives that to the rigid body, then turns the character and feeds the
 * animator. Move must run before AnimatorRotate, which reads the velocity it has just ramped. Top
 * speed and acceleration are pushed in from PlayerLogic's update.
 */
#include "game/run/player_controller.h"

#include <string>

#include "game/run/movement_math.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "platform/physics/rigid_body.h"

namespace Player {

const std::int32_t PlayerController::ForwardDiffX = DefaultNamespace::RunWidgets::AnimatorParameterId("ForwardDiffX");
const std::int32_t PlayerController::ForwardDiffY = DefaultNamespace::RunWidgets::AnimatorParameterId("ForwardDiffY");

void PlayerController::declareFields(platform::FieldVisitor& v) {
  v.field("rb", rb);
  v.field("maxSpeed", maxSpeed);
  v.field("speed", maxSpeed);
  v.field("acceleration", acceleration);
  v.field("playerCamera", playerCamera);
  v.field("playerAnimator", playerAnimator);
}

void PlayerController::SetInput(platform::Vec2 input) {
  _input.x = input.x;
  _input.z = input.y;
}

void PlayerController::onStart() {
  _input.y = 0.0f;
  if (!rb || !playerCamera) {
    // Without the camera the stick has no forward; without the body nothing moves.
    platform::log::error(std::string("PlayerController: no ") + (!rb ? "rb" : "playerCamera") + "; the character does not move", this);
  }
}

void PlayerController::onUpdate() {
  const platform::FollowCamera* camera = playerCamera.get();
  // The rig's unobstructed place: a camera held in right at the character still has a forward.
  const platform::Vec3 cameraPos = camera ? camera->followPosition() : transform().position();
  _movement = Movement::CameraRelative(transform().position(), cameraPos, transform().up(), _input);
  _input.normalize();
  // The raw direction grows with the camera's distance and the stick's tilt; normalising removes
  // both, so a half-tilted stick still asks for full speed.
  _movement.normalize();
  Move();
  AnimatorRotate();
}

void PlayerController::Move() {
  const platform::Vec3 target{_movement.x * maxSpeed, 0.0f, _movement.z * maxSpeed};
  const float step = acceleration * world().time().deltaTime;
  // With an acceleration of 10 and a frame of 0.02 s the velocity changes by at most 0.2, when
  // starting, stopping or reversing alike. It runs before the body test, so the blend follows the
  // stick even without a body.
  _currentMoveSpeed = platform::Vec3::moveTowards(_currentMoveSpeed, target, step);
  platform::RigidBody* body = rb.get();
  if (!body) return;
  // The body's own vertical velocity is kept, so that walking does not cancel a fall.
  body->setVelocity({_currentMoveSpeed.x, body->velocity().y, _currentMoveSpeed.z});
  // In the frame update on purpose: the extra pull acts in the next physics step only.
  body->addForce({0.0f, -9.8f * body->mass(), 0.0f});
}

void PlayerController::AnimatorRotate() {
  const float dt = world().time().deltaTime;
  if (_currentMoveSpeed.sqrMagnitude() < platform::math::kCoincidentSqr) {
    // The timer is exactly 0 only on the first frame at rest, as moving resets it; that frame
    // stores the blend to fade from. After 0.05 s of the 0.2 s, 75% of it is left.
    if (_animatorTimer == 0.0f) _tempBlend = _animatorBlend;
    if (_animatorTimer <= AnimatorLerp2ZeroTime) {
      _animatorTimer += dt;
      const float s = platform::math::clamp01(_animatorTimer / AnimatorLerp2ZeroTime);
      _animatorBlend = _tempBlend * (1.0f - s);
    } else {
      _animatorBlend = {};
    }
  } else {
    _animatorTimer = 0.0f;
    const float a = Movement::AngleFromFacing(transform().forward(), _currentMoveSpeed);
    // The angle is measured from the ramped velocity, but the turn goes toward the asked-for
    // direction, at up to 120 degrees per second.
    if (Movement::TurnsCharacter(a))
      transform().setRotation(Movement::TurnToward(transform().rotation(), _movement, 120.0f * dt));
    _animatorBlend = Movement::BlendOf(a);
  }
  if (DefaultNamespace::RunWidgets::Animator* animator = playerAnimator.get()) {
    DefaultNamespace::RunWidgets::SetAnimatorFloat(*animator, ForwardDiffX, _animatorBlend.x);
    DefaultNamespace::RunWidgets::SetAnimatorFloat(*animator, ForwardDiffY, _animatorBlend.y);
  }
}

}  // namespace Player
