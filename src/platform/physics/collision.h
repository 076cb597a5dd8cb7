// What contacts, triggers and queries report: contact points, collisions and hits.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec3.h"

namespace platform {

class Collider;
class RigidBody;
class SceneObject;

// How an added force acts during the next physics step.
enum class ForceMode : int32_t {
  Force = 0,         // velocity change = force x step / mass
  Acceleration = 1,  // velocity change = acceleration x step, whatever the mass
};

// Freeze flags of a body, one per axis of motion (combine with |).
enum class RigidbodyConstraints : int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Whether a query reports trigger colliders.
enum class QueryTriggers : int32_t {
  UseGlobal = 0,  // as PhysicsWorld::queriesHitTriggers says
  Ignore = 1,
  Collide = 2,
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points away from the other collider, towards the one receiving the report
  float separation = 0.0f;
  float impulse = 0.0f;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  RigidBody* otherBody = nullptr;
};

// One touching pair of colliders as seen by one of them.
struct Collision {
  Collider* collider = nullptr;   // the other collider
  RigidBody* rigidbody = nullptr; // its body, or nullptr
  SceneObject* object = nullptr;  // the other party: its body's object, else its collider's
  std::vector<ContactPoint> contacts;  // empty on exit
  Vec3 impulse;                        // total impulse of this step on the receiving side
  Vec3 relativeVelocity;               // the other's velocity minus the receiver's, before the step
  float fixedDeltaTime = 0.02f;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // The impulse's magnitude per step: a force (0 for a step of zero or less). The one measure of
  // how hard a contact is; the fracture triggers read it.
  float collisionForce() const { return fixedDeltaTime > 0.0f ? impulse.magnitude() / fixedDeltaTime : 0.0f; }
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;
};

}  // namespace platform
