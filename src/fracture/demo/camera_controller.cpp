/*
 * Splits first-person control over two objects: turning and movement go to the parent, tilt to
 * this object. Mouse look runs each frame in onUpdate, while forces and the speed limit run in
 * onFixedUpdate and do not wait for the settling time.
 */
#include "fracture/demo/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/rigid_body.h"

namespace fracture {

void CameraController::declareFields(platform::FieldVisitor& v) {
  v.field("acceleration", acceleration);
  v.field("maxSpeed", maxSpeed);
  v.field("mouseSensitivity", mouseSensitivity);
}

void CameraController::onStart() { startTime = static_cast<float>(world().time().time); }

void CameraController::onUpdate() {
  auto& input = world().service<platform::InputService>();
  const float x = input.axis("Mouse X");
  const float y = input.axis("Mouse Y");
  // elapsedTime advances only in the else branch, so once it passes kSettleTime it stays there and
  // mouse look remains on.
  if (elapsedTime > kSettleTime) {
    if (platform::Transform* parent = transform().parent()) parent->rotate({0.0f, x * mouseSensitivity, 0.0f});
    float pitch = transform().eulerAngles().x;
    // Brings the angle into a signed range for the clamp: 350 becomes -10, where clamping 350
    // itself would jump to 80.
    if (pitch > 180.0f) pitch -= 360.0f;
    pitch = std::clamp(pitch - y * mouseSensitivity, -kPitchLimit, kPitchLimit);
    transform().setLocalEulerAngles({pitch, 0.0f, 0.0f});
  } else {
    elapsedTime = static_cast<float>(world().time().time) - startTime;
  }
}

platform::RigidBody* CameraController::ParentBody() const {
  platform::Transform* parent = transform().parent();
  return parent ? parent->object().getComponent<platform::RigidBody>() : nullptr;
}

void CameraController::onFixedUpdate() {
  platform::RigidBody* body = ParentBody();
  if (!body) return;
  auto& input = world().service<platform::InputService>();
  using platform::Key;
  using platform::Vec3;
  const struct {
    Key key;
    Vec3 direction;
  } moves[] = {{Key::W, Vec3::forward()}, {Key::A, -Vec3::right()}, {Key::S, -Vec3::forward()}, {Key::D, Vec3::right()}};
  for (const auto& move : moves)
    if (input.key(move.key)) body->addRelativeForce(move.direction * acceleration, platform::ForceMode::Acceleration);
  const Vec3 v = body->velocity();
  const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
  // Only x and z are scaled, so falling is not slowed: with maxSpeed 5, (6, -9, 8) has horizontal
  // speed 10, k is 0.5 and the result is (3, -9, 4).
  if (horizontal > maxSpeed) {
    const float k = horizontal > 1e-5f ? maxSpeed / horizontal : 0.0f;
    body->setVelocity({v.x * k, v.y, v.z * k});
  }
}

}  // namespace fracture
