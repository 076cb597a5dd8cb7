// Engine-side state of the simulation: included by the simulation's .cpp files only.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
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
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
  std::vector<btVector3> vertices;
  std::vector<int> indices;
};

// Builds the engine shape of one part, its scale baked in. Never fails: degenerate input gives a
// small sphere or an empty shape.
BuiltShape buildShape(const ShapeDesc& desc, Vec3 scale, bool allowConcave);

struct SimObject::Engine {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  std::vector<BuiltShape> shapes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> emptyShape;
  btRigidBody* body() { return btRigidBody::upcast(object.get()); }
  const btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
};

// Keeps the collision matrix and the pairs that never report anything out of the narrow phase.
struct PairFilter : btOverlapFilterCallback {
  const SimWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PairKey {
  const void* a;
  const void* b;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  SimObject* objectA = nullptr;
  SimObject* objectB = nullptr;
  int partA = 0;
  int partB = 0;
  bool trigger = false;
};

struct SimWorldImpl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::map<PairKey, PairState> pairs;  // the pairs that touched after the last step
  std::vector<SimObject*> waiting;     // objects to join the engine before the next step or query

  void collectContacts(SimWorld& owner);
  void keepHeldBodiesAsleep(SimWorld& owner);
  void forgetPairsOf(const SimObject* object, bool onlyMissingParts);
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
