// The physics service of a world: one fixed simulation step per call in the world's physics
// phase, contacts and triggers reported to components, settings and queries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/world_service.h"
#include "platform/math/quat.h"
#include "platform/math/scalar.h"
#include "platform/physics/collision.h"

namespace platform {

class World;
class SceneObject;
class Collider;
class RigidBody;
namespace sim {
class SimWorld;
struct ShapePart;
}  // namespace sim

// Every layer but "Ignore Raycast".
inline constexpr uint32_t kDefaultQueryLayers = ~layers::bit(layers::kIgnoreRaycast);

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Exactly one simulation step of the world's fixed step, then the contact and trigger calls.
  void fixedStep(float fixedDeltaTime) override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);
  // Whether queries report trigger colliders unless a query says otherwise (on by default).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }
  // The collision matrix of layers 0-31 (every pair collides by default).
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);

  // The closest hit along the ray within maxDistance, on the layers of the mask.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = math::kInfinity,
                                    uint32_t layerMask = kDefaultQueryLayers,
                                    QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider that the sphere touches or overlaps.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = layers::kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider met by the oriented box moving along `direction`, nearest first; colliders it
  // overlaps where it starts come first, with distance 0.
  std::vector<RaycastHit> boxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                     const Quat& orientation = Quat::identity(), float maxDistance = math::kInfinity,
                                     uint32_t layerMask = kDefaultQueryLayers,
                                     QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Brings the simulation in line with the transforms (done before every step and query).
  void syncTransforms();
  // Before a query: the same, skipped when no transform and no collider changed since the last
  // sync. A layer changed since the last step shows in queries from the next step on.
  void syncForQuery();
  // Bodies, free colliders and triggers now in the simulation.
  size_t simulatedCount() const;

  // Called by the components as they become live and stop being live.
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void markStructureChanged() { structureChanged_ = true; }

  // The nearest registered body on this object or an ancestor (any body when the object is
  // not in the simulation).
  static RigidBody* nearestLiveBody(const SceneObject& object);

 private:
  // Closes the holes that removals leave in the lists (they keep their order).
  void compactLists();
  void refreshStructure();
  void createBodySim(RigidBody& body);
  void syncBody(RigidBody& body);
  void syncOwn(Collider& collider);
  bool makePart(Collider& collider, const RigidBody* body, sim::ShapePart& out) const;
  void setBodyParts(RigidBody& body);
  void setOwnParts(Collider& collider);
  void noteSeen(Collider& collider) const;
  void writeBack();
  void dispatch();
  bool hitsTriggers(QueryTriggers q) const;
  RaycastHit toHit(const void* collider, Vec3 point, Vec3 normal, float distance) const;

  World& world_;
  std::unique_ptr<sim::SimWorld> sim_;
  std::vector<RigidBody*> bodies_;   // registration order; nullptr where one was removed
  std::vector<Collider*> colliders_;
  bool holes_ = false;
  bool structureChanged_ = false;
  bool queriesHitTriggers_ = true;
  uint64_t syncedAtChange_ = ~0ull;
};

}  // namespace platform
