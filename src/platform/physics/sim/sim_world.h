// The simulated world: rigid bodies, static and trigger colliders, one fixed step per call,
// contact tracking and queries. Its engine stays behind this header: no engine type leaks out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/sim/sim_types.h"

class btRigidBody;

namespace platform::sim {

struct BodySettings {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  uint32_t constraints = freeze::kNone;
};

class SimWorld;
struct SimWorldImpl;

// One simulated thing: a dynamic or kinematic body (all its colliders as parts), a static
// collider, or a trigger volume. Made and destroyed by its SimWorld.
class SimObject {
 public:
  SimObject(const SimObject&) = delete;
  SimObject& operator=(const SimObject&) = delete;
  ~SimObject();

  ObjectKind kind() const { return kind_; }
  void* owner() const { return owner_; }
  uint64_t serial() const { return serial_; }

  // The layer the collision matrix filters this object's pairs by.
  uint32_t layer() const { return layer_; }
  void setLayer(uint32_t layer);

  const std::vector<ShapePart>& parts() const { return parts_; }
  // Rebuilds the shapes (and the inertia of a body) from these parts.
  void setParts(std::vector<ShapePart> parts);
  // The part index of a collider, or -1.
  int partOf(const void* collider) const;

  // A trigger that moves with a body takes the body's activity and never pairs with it.
  SimObject* attachedBody() const { return attachedBody_; }
  void setAttachedBody(SimObject* body);

  Pose pose() const;
  // Moves the object. A dynamic body is teleported; a kinematic one moves there during the next
  // step (its velocity follows) unless `teleport` is set; static and trigger objects jump.
  // Returns false (and changes nothing) for a non-finite pose.
  bool setPose(const Pose& pose, bool teleport = false);

  // Dynamic and kinematic bodies; other kinds read zero and ignore writes.
  Vec3 velocity() const;
  bool setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  bool setAngularVelocity(Vec3 w);
  Vec3 velocityBeforeStep() const { return velocityBeforeStep_; }

  float mass() const { return settings_.mass; }
  bool setMass(float mass);  // false for a mass that is not finite and positive
  float drag() const { return settings_.drag; }
  bool setDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  bool setAngularDrag(float drag);
  bool useGravity() const { return settings_.useGravity; }
  void setUseGravity(bool on);
  uint32_t constraints() const { return settings_.constraints; }
  void setConstraints(uint32_t bits);  // a change wakes the body
  // Switches between dynamic and kinematic.
  void setKinematic(bool kinematic);

  bool addForce(Vec3 force, ForceMode mode);  // world space; acts during the next step only
  bool addTorque(Vec3 torque);

  // Sleep stops the body where it is, even in mid-air. Until woken (by wakeUp, a force, a
  // velocity, or a moving dynamic body that touches it) it stays put: kinematic bodies and
  // triggers still touch it and report their contacts, but do not move it.
  void sleep();
  void wakeUp();
  bool isSleeping() const;
  bool heldAsleep() const { return heldAsleep_; }

 private:
  friend class SimWorld;
  friend struct SimWorldImpl;
  SimObject(SimWorld& world, ObjectKind kind, void* owner, uint64_t serial);
  void rebuildShape();
  // Resizes the one engine shape in place when `parts` differ from the current parts only in
  // the size of their scale; false when a rebuild is needed.
  bool resizeShapeInPlace(const std::vector<ShapePart>& parts);
  void applyMassProps();
  void applyDamping();
  void applyGravitySetting();
  void applyFactors();
  void applyContinuousDetection();
  btRigidBody* movableBody();  // the engine body of a dynamic body, else nullptr
  void addToEngine();
  void removeFromEngine();
  // Out of the engine until the next step or query, when it joins with its shape and pose.
  void leaveUntilNextJoin();
  void join();

  // Read for every contact of every step: kept together.
  ObjectKind kind_;
  bool activeThisStep_ = false;
  bool heldAsleep_ = false;      // put to sleep on request, not woken since
  uint64_t serial_;
  std::vector<ShapePart> parts_;
  Vec3 velocityBeforeStep_;
  int pairCount_ = 0;            // touching pairs this object is a party of

  SimWorld& world_;
  void* owner_;
  uint32_t layer_ = 0;
  BodySettings settings_;
  SimObject* attachedBody_ = nullptr;
  int attachedTriggers_ = 0;     // triggers whose attachedBody() is this
  bool compound_ = false;
  bool inEngine_ = false;
  bool waitingToJoin_ = false;
  bool joinedOnce_ = false;
  bool shapeStale_ = true;       // the parts changed since the engine shape was built
  bool movedStatic_ = false;
  bool heldBeforeStep_ = false;
  Pose poseBeforeStep_;
  size_t index_ = 0;
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

class SimWorld {
 public:
  explicit SimWorld(float fixedStep = 0.02f);
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  float fixedStep() const { return fixedStep_; }
  // A new step length; drag keeps its meaning per second.
  void setFixedStep(float step);

  SimObject* create(ObjectKind kind, const Pose& pose, void* owner, const BodySettings& settings = {});
  // Removes the object; its pairs end silently (no exit is reported for a removed party).
  void destroy(SimObject* object);
  size_t objectCount() const;

  Vec3 gravity() const { return gravity_; }
  void setGravity(Vec3 g);

  bool layersCollide(uint32_t a, uint32_t b) const;
  void setLayersCollide(uint32_t a, uint32_t b, bool collide);

  // Exactly one step of fixedStep(), then the contact and trigger changes of that step.
  // Objects made or changed since the last step or query join the engine first, each once.
  void step();
  const std::vector<SimContactEvent>& events() const { return events_; }

  // Queries. `layerMask` selects parts by their layer; triggers count only when `hitTriggers`.
  std::optional<SimHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                bool hitTriggers) const;
  std::vector<SimHit> overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool hitTriggers) const;
  // All parts the box meets while it moves along `direction` for `maxDistance`, nearest first;
  // parts it overlaps where it starts come first, with distance 0.
  std::vector<SimHit> boxSweep(Vec3 center, Vec3 halfExtents, const Quat& orientation, Vec3 direction,
                               float maxDistance, uint32_t layerMask, bool hitTriggers) const;

 private:
  friend class SimObject;
  friend struct SimWorldImpl;
  // Builds the shapes of the objects waiting to join and adds them to the engine.
  void joinWaiting() const;
  float fixedStep_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> collisionMatrix_;
  uint64_t nextSerial_ = 1;
  std::vector<std::unique_ptr<SimObject>> objects_;
  std::vector<SimContactEvent> events_;
  std::unique_ptr<SimWorldImpl> impl_;
};

}  // namespace platform::sim
