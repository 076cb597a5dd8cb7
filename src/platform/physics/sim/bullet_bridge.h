// Engine-side state of the simulation: included by the simulation's .cpp files only.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/sim/sim_world.h"

namespace platform::sim {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Pose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline Pose fromBt(const btTransform& t) { return {fromBt(t.getOrigin()), fromBt(t.getRotation())}; }

inline SimObject* simObjectOf(const btCollisionObject* o) {
  return o ? static_cast<SimObject*>(o->getUserPointer()) : nullptr;
}

// One built collider shape and whatever storage it refers to.
struct BuiltShape {
  std::shared_ptr<btCollisionShape> shape;  // spheres, boxes and capsules may be shared
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  // A hull made from its source points as they are (not thickened) can be resized in place by
  // the engine's local scaling: `bakedScale` is the scale its points carry, `bakedExtent` their
  // extent along the axes.
  bool resizable = false;
  Vec3 bakedScale;
  Vec3 bakedExtent;
};

// The sphere, box and capsule shapes in use, one per size: a crowd of alike objects shares one
// engine shape instead of allocating its own. Shapes never change once built, so sharing is safe;
// a shape leaves the cache with its last user.
class ShapeCache {
 public:
  struct Key {
    int kind = 0;  // the engine's shape type
    int axis = 0;  // capsules
    float a = 0.0f, b = 0.0f, c = 0.0f;
    bool operator==(const Key&) const = default;
  };
  ShapeCache() = default;
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;
  // The shape of this key, made by `make` when none is in use.
  template <class Make>
  std::shared_ptr<btCollisionShape> get(const Key& key, Make make) {
    // A crowd asks for the same shape many times in a row.
    if (key == lastKey_) {
      if (std::shared_ptr<btCollisionShape> shape = last_.lock()) return shape;
    }
    std::weak_ptr<btCollisionShape>& slot = shapes_[key];
    std::shared_ptr<btCollisionShape> shape = slot.lock();
    if (!shape) {
      shape.reset(make().release(), [this, key](btCollisionShape* s) {
        shapes_.erase(key);
        delete s;
      });
      slot = shape;
    }
    lastKey_ = key;
    last_ = shape;
    return shape;
  }

 private:
  struct Hash {
    size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, std::weak_ptr<btCollisionShape>, Hash> shapes_;
  Key lastKey_;
  std::weak_ptr<btCollisionShape> last_;
};

// Builds the engine shape of one part, its scale baked in. Never fails: degenerate input gives a
// small sphere or an empty shape.
BuiltShape buildShape(const ShapeDesc& desc, Vec3 scale, bool allowConcave, ShapeCache& cache);
// Resizes a built hull in place to `scale` when that is the baked scale times one positive factor
// and the result would be built the same way (no thickening); false leaves it untouched. Hulls
// are never shared (the cache holds spheres, boxes and capsules only), so no other object sees it.
bool resizeInPlace(BuiltShape& built, Vec3 scale);

struct SimObject::Engine {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  std::vector<BuiltShape> shapes;
  std::unique_ptr<btCompoundShape> compound;
  btRigidBody* body() { return btRigidBody::upcast(object.get()); }
  const btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
};

// Keeps the collision matrix and the pairs that never report anything out of the narrow phase.
struct PairFilter : btOverlapFilterCallback {
  const SimWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Pairs are ordered by their parties' serials and parts: the first party is the older object.
struct PairOrder {
  uint64_t serialA = 0;
  uint64_t serialB = 0;
  int partA = 0;
  int partB = 0;
  auto operator<=>(const PairOrder&) const = default;
};

// Two parts that touched after the last step.
struct PairState {
  PairOrder order;
  SimObject* objectA = nullptr;
  SimObject* objectB = nullptr;
  const void* keyA = nullptr;  // the parts' colliders (else objects): they outlive renumbered parts
  const void* keyB = nullptr;
  bool trigger = false;
};

// What one manifold (or one fresh test) says about a pair of parts during contact gathering.
struct PairContribution {
  PairOrder order;
  SimObject* objectA = nullptr;
  SimObject* objectB = nullptr;
  bool trigger = false;
  bool touching = false;  // false: only the step's impulse, for a pair decided elsewhere
  btVector3 impulse{0, 0, 0};
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
};

// A contribution's place in pair order.
struct ContributionKey {
  PairOrder order;
  uint32_t index = 0;  // into the contributions, which are in gathering order
};

// Storage the contact gathering reuses from step to step.
struct ContactScratch {
  std::vector<PairContribution> contributions;
  std::vector<ContributionKey> keys;
  std::vector<SimContactPoint> points;  // the events of the last step show these
  std::vector<std::pair<uint32_t, uint32_t>> eventPoints;  // per event: first point, count
  std::vector<PairState> nextPairs;
  std::set<std::pair<const SimObject*, const SimObject*>> freshTested;
};

// The engine's world, inserting objects into the broad phase with the bounds every step gives
// them (the shape's bounds grown by the contact threshold). Inserted with the bare shape bounds,
// every object that joined would be moved and paired again in the broad phase at its first step.
struct EngineWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
};

struct SimWorldImpl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  EngineWorld world{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;             // the shape of every object without parts
  ShapeCache shapes;                   // outlives the objects, which are gone before this
  PairFilter filter;
  std::vector<PairState> pairs;        // the pairs that touched after the last step, in order
  bool pairsInOrder = true;            // false after parts were renumbered
  std::vector<uint64_t> goneSerials;   // destroyed objects whose pairs are still listed
  ContactScratch scratch;
  std::vector<SimObject*> waiting;     // objects to join the engine before the next step or query

  void collectContacts(SimWorld& owner);
  void keepHeldBodiesAsleep(SimWorld& owner);
  // Adds the broad phase pairs of objects that joined without looking for their pairs.
  void pairCrowd();
  void forgetPairsOf(const SimObject* object, bool onlyMissingParts);
  // Drops the pairs of destroyed objects (collected, so that destroying many costs one pass).
  void dropPairsOfGone();
};

// The part index a contact or query reports for an object's shape index.
// Several parts always make a compound shape, whose child index is the part; a single part may
// report a triangle index, which still means its only part. -1 for an object without parts.
inline int partIndex(const SimObject* o, int shapeIndex) {
  if (!o || o->parts().empty()) return -1;
  if (o->parts().size() == 1) return 0;
  return (shapeIndex >= 0 && static_cast<size_t>(shapeIndex) < o->parts().size()) ? shapeIndex : -1;
}

}  // namespace platform::sim
