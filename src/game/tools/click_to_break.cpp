/*
 * On each update, turns ended touches into spheres: a touch becomes a ray through the main camera,
 * and the first physics hit gives the point to throw at. The camera is looked up once at start,
 * and Throw relies on onUpdate having checked it.
 */
#include "game/tools/click_to_break.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/primitive_objects.h"
#include "platform/render/camera.h"
#include "platform/render/camera_math.h"
#include "platform/render/renderer.h"

namespace DefaultNamespace {

platform::Vec3 ThrowForceToward(platform::Vec3 from, platform::Vec3 hitPoint, float force, float threshold) {
  const platform::Vec3 d = hitPoint - from;
  const float length = d.magnitude();
  // Written as a negated comparison so that a NaN length also gives no force.
  if (!(length > threshold)) return {};
  // Dividing by the length makes the result's size equal force at any distance: offset (0, 0, 4)
  // with force 10000 gives factor 2500 and (0, 0, 10000).
  return d * (force / length);
}

void Click2Break::declareFields(platform::FieldVisitor& v) { v.field("mainCam", mainCam); }

void Click2Break::onStart() { mainCam = platform::mainCamera(world()); }

void Click2Break::onUpdate() {
  auto& input = world().service<platform::InputService>();
  for (const platform::Touch& touch : input.touches()) {
    if (touch.phase != platform::TouchPhase::Ended) continue;
    platform::Camera* cam = mainCam.get();
    if (!cam) {
      if (!reportedNoCamera_) platform::log::error("Click2Break: there is no main camera to throw from", this);
      // Keeps the error to one log entry per component, however many touches follow.
      reportedNoCamera_ = true;
      return;
    }
    const platform::Vec2 viewport = world().service<platform::Renderer>().viewport();
    const platform::Ray ray = platform::screenPointToRay(cam->view(), touch.position, viewport);
    if (auto hit = world().service<platform::PhysicsWorld>().raycast(ray.origin, ray.direction)) Throw(hit->point);
  }
}

void Click2Break::Throw(platform::Vec3 hitPoint) {
  const platform::Transform& camera = mainCam->transform();
  platform::SceneObject& sphere = platform::createPrimitive(world(), platform::PrimitiveType::Sphere);
  sphere.transform().setPosition(camera.position() + camera.forward() * kSpawnDistance);
  // SetUpPreFracture lets only collisions with this tag trigger a fracture, so without it the
  // sphere would not break those objects.
  sphere.tag = "Player";
  platform::RigidBody& body = sphere.addComponent<platform::RigidBody>();
  body.addForce(ThrowForceToward(sphere.transform().position(), hitPoint, kThrowForce, kDirectionThreshold));
}

}  // namespace DefaultNamespace
