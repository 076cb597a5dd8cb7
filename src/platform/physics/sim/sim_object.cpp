// A simulated object: its engine object, shapes, mass, damping, gravity, freezing and sleep.
#include <algorithm>
#include <cmath>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

// These two kinds are built as a btRigidBody, the others as a plain btCollisionObject.
// setKinematic can therefore switch between Dynamic and Kinematic without making a new engine
// object.
bool isBody(ObjectKind k) { return k == ObjectKind::Dynamic || k == ObjectKind::Kinematic; }
bool finite(const Pose& p) { return p.position.isFinite() && p.rotation.isFinite(); }
bool isIdentity(const Pose& p) { return p.position == Vec3::zero() && p.rotation == Quat::identity(); }

// Our drag takes a share drag x step of the velocity each step: v' = v / (1 + drag x step).
// The engine damps as v' = v (1 - d)^step, so d = 1 - (1 + drag x step)^(-1 / step).
float engineDamping(float drag, float step) {
  // Example: drag 1 with a step of 0.02 gives keep = 1.02^-50, about 0.37, so the engine damping
  // is about 0.63. Over one step the engine then multiplies the velocity by 0.37^0.02 = 1 / 1.02.
  if (drag <= 0.0f) return 0.0f;
  double keep = std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
  return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

}  // namespace

SimObject::SimObject(SimWorld& world, ObjectKind kind, void* owner, uint64_t serial)
    : kind_(kind), serial_(serial), world_(world), owner_(owner), engine_(std::make_unique<Engine>()) {}

SimObject::~SimObject() = default;

void SimObject::setLayer(uint32_t layer) {
  // Layers are bit positions in a 32-bit mask, so 40 becomes 31 here.
  layer = std::min<uint32_t>(layer, 31);
  if (layer == layer_) return;
  layer_ = layer;
  // The broad phase filters pairs when they appear: re-insert so the new layer applies.
  if (inEngine_) leaveUntilNextJoin();
}

// Keeps attachedTriggers_ on each body equal to the number of objects attached to it: the old body
// is counted down before the new one is counted up. Null detaches.
void SimObject::setAttachedBody(SimObject* body) {
  if (body == attachedBody_) return;
  if (attachedBody_) --attachedBody_->attachedTriggers_;
  attachedBody_ = body;
  if (body) ++body->attachedTriggers_;
}

int SimObject::partOf(const void* collider) const {
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].collider == collider) return static_cast<int>(i);
  }
  return -1;
}

// Returns true only if the live shape could take the new size. On false nothing has been changed,
// and setParts goes on to a full rebuild. Stale shapes are refused because parts_ no longer
// describes what the engine holds.
bool SimObject::resizeShapeInPlace(const std::vector<ShapePart>& parts) {
  if (shapeStale_ || compound_ || parts.size() != 1 || parts_.size() != 1 || engine_->shapes.size() != 1) return false;
  const ShapePart& now = parts[0];
  const ShapePart& was = parts_[0];
  const bool sameButSize = now.collider == was.collider && now.layer == was.layer && now.desc.kind == was.desc.kind &&
                           now.desc.hullPoints == was.desc.hullPoints && now.desc.center == was.desc.center &&
                           now.local.position == was.local.position && now.local.rotation == was.local.rotation &&
                           now.material.friction == was.material.friction &&
                           now.material.bounciness == was.material.bounciness;
  if (!sameButSize || !resizeInPlace(engine_->shapes[0], now.scale)) return false;
  btCollisionObject* o = engine_->object.get();
  // Inertia and the sweep thresholds follow from the shape's size, so a resized body needs them
  // again.
  if (isBody(kind_)) applyMassProps();
  // The broad phase would otherwise keep the old bounds until something else refreshed them.
  if (inEngine_) world_.impl_->world.updateSingleAabb(o);
  return true;
}

void SimObject::setParts(std::vector<ShapePart> parts) {
  // A scale tween changes only the size every step: the engine resizes the shape it has, so the
  // object stays in the engine with its contacts.
  if (resizeShapeInPlace(parts)) {
    parts_ = std::move(parts);
    return;
  }
  parts_ = std::move(parts);
  // Contact algorithms keep pointers to the old shapes: leave the engine while they change. The
  // shapes are built once, when the object joins again.
  shapeStale_ = true;
  leaveUntilNextJoin();
  world_.impl_->forgetPairsOf(this, true);
}

// Takes the object out at once and queues it for join(). The flag keeps it in the waiting list at
// most once, so several changes before the next join cost one re-insertion.
void SimObject::leaveUntilNextJoin() {
  if (inEngine_) removeFromEngine();
  if (waitingToJoin_) return;
  waitingToJoin_ = true;
  world_.impl_->waiting.push_back(this);
}

// The order matters: rebuildShape makes the engine object on its first run, and addToEngine
// dereferences that object. joinedOnce_ is set last and tells setPose that a kinematic body now
// has an earlier pose to sweep from.
void SimObject::join() {
  waitingToJoin_ = false;
  if (shapeStale_) {
    rebuildShape();
    shapeStale_ = false;
  }
  addToEngine();
  joinedOnce_ = true;
}

// Run this only while the object is out of the engine: the old shapes are released first, and the
// engine object refers to them until setCollisionShape below.
void SimObject::rebuildShape() {
  Engine& e = *engine_;
  e.shapes.clear();
  e.compound.reset();
  // Concave triangle meshes only on things that no contact moves.
  bool concave = kind_ == ObjectKind::Static || kind_ == ObjectKind::Kinematic;
  e.shapes.reserve(parts_.size());
  for (const ShapePart& p : parts_) e.shapes.push_back(buildShape(p.desc, p.scale, concave, world_.impl_->shapes));
  compound_ = false;
  btCollisionShape* root = nullptr;
  // A lone part can be the root shape itself only if its origin coincides with the object's. A
  // sphere centred at (0, 1, 0) needs a compound to carry the offset; a triangle mesh does not use
  // desc.center here.
  if (parts_.size() == 1 && isIdentity(parts_[0].local) &&
      (parts_[0].desc.center == Vec3::zero() || parts_[0].desc.kind == ShapeKind::TriangleMesh) &&
      e.shapes[0].shape) {
    root = e.shapes[0].shape.get();
  } else if (!parts_.empty()) {
    // The flag turns on Bullet's tree over the children, which pays off only with many parts. The
    // compound holds plain pointers to its children; e.shapes is what keeps them alive.
    e.compound = std::make_unique<btCompoundShape>(parts_.size() > 8);
    for (size_t i = 0; i < parts_.size(); ++i) {
      const ShapePart& p = parts_[i];
      if (!e.shapes[i].shape) {
        // An empty triangle mesh: keep the child index equal to the part index.
        e.shapes[i].shape = std::make_shared<btEmptyShape>();
      }
      // The centre is scaled first, then turned with the part, then moved. With position (3, 0,
      // 0), no rotation, centre (0, 1, 0) and scale (1, 2, 1) the offset is (3, 2, 0).
      Vec3 offset = p.local.position + p.local.rotation * Vec3::scale(p.desc.center, p.scale);
      if (!offset.isFinite()) offset = Vec3::zero();
      Quat r = p.local.rotation.isFinite() ? p.local.rotation : Quat::identity();
      e.compound->addChildShape(btTransform(toBt(r), toBt(offset)), e.shapes[i].shape.get());
    }
    compound_ = true;
    root = e.compound.get();
  }
  // An object without parts still gets a shape, so it can be inserted and a dynamic one still
  // moves.
  if (!root) root = &world_.impl_->emptyShape;
  // Made once and kept through later rebuilds, so pose, velocity and damping survive a change of
  // shape.
  if (!e.object) {
    if (isBody(kind_)) {
      // There is no motion state, so the transform stored in the body is the one pose() reads and
      // setPose() writes. The real inertia follows in applyMassProps.
      btRigidBody::btRigidBodyConstructionInfo info(settings_.mass, nullptr, root);
      e.object = std::make_unique<btRigidBody>(info);
    } else {
      e.object = std::make_unique<btCollisionObject>();
    }
    e.object->setUserPointer(this);
  }
  e.object->setCollisionShape(root);
  // Read by the material mixing of contacts; a compound's parts are looked up one by one.
  SurfaceMaterial m = parts_.size() == 1 ? parts_[0].material : SurfaceMaterial{};
  e.object->setFriction(m.friction);
  e.object->setRestitution(m.bounciness);
}

// Gives the engine body its mass and everything derived from mass or shape. It runs before each
// insertion of a body and again when the mass or size changes.
void SimObject::applyMassProps() {
  btRigidBody* b = engine_->body();
  if (!b) return;
  if (kind_ == ObjectKind::Kinematic) {
    // Zero mass means immovable to Bullet: contacts do not push a kinematic body.
    b->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = b->getCollisionShape();
    if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape->calculateLocalInertia(settings_.mass, inertia);
    // Without a usable shape the body turns like a unit box of its mass.
    for (int i = 0; i < 3; ++i) {
      // Bullet takes zero inertia as "cannot turn about this axis", so such values are replaced. A
      // unit box has inertia m (1 + 1) / 12 = m / 6, so 6 units of mass give 1.
      if (!std::isfinite(inertia[i]) || inertia[i] <= 0.0f) inertia[i] = settings_.mass / 6.0f;
    }
    b->setMassProps(settings_.mass, inertia);
  }
  // Contacts use the inertia in world space, which Bullet derives from the local one and the
  // rotation only when asked.
  b->updateInertiaTensor();
  applyGravitySetting();
  applyContinuousDetection();
}

void SimObject::applyContinuousDetection() {
  btRigidBody* b = engine_->body();
  btCollisionShape* shape = b ? b->getCollisionShape() : nullptr;
  if (!shape || shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE) return;
  // A body that moves more than half its thinnest size in a step is swept, so small fast
  // fragments do not pass through what they hit.
  btVector3 lo, hi;
  shape->getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  // The floor keeps the threshold above zero, which Bullet reads as "no sweeping". Bounds of 1 x
  // 0.2 x 1 give a threshold of 0.1 and a sphere of radius 0.08, which fits inside the shape.
  float thinnest = std::max(1e-3f, std::min(size.x(), std::min(size.y(), size.z())));
  b->setCcdMotionThreshold(thinnest * 0.5f);
  b->setCcdSweptSphereRadius(thinnest * 0.4f);
}

// The converted values hold for the current fixed step only; after a change of step this has to
// run again.
void SimObject::applyDamping() {
  if (btRigidBody* b = engine_->body()) {
    b->setDamping(engineDamping(settings_.drag, world_.fixedStep()),
                  engineDamping(settings_.angularDrag, world_.fixedStep()));
  }
}

void SimObject::applyGravitySetting() {
  if (btRigidBody* b = engine_->body()) {
    // Without this flag Bullet overwrites the body's gravity with the world's when the body is
    // added, and useGravity = false would be lost.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(settings_.useGravity ? toBt(world_.gravity()) : btVector3(0, 0, 0));
  }
}

void SimObject::applyFactors() {
  btRigidBody* b = engine_->body();
  if (!b) return;
  uint32_t c = settings_.constraints;
  btVector3 lin((c & freeze::kPositionX) ? 0.0f : 1.0f, (c & freeze::kPositionY) ? 0.0f : 1.0f,
                (c & freeze::kPositionZ) ? 0.0f : 1.0f);
  btVector3 ang((c & freeze::kRotationX) ? 0.0f : 1.0f, (c & freeze::kRotationY) ? 0.0f : 1.0f,
                (c & freeze::kRotationZ) ? 0.0f : 1.0f);
  b->setLinearFactor(lin);
  b->setAngularFactor(ang);
  // The factors only filter forces and impulses that come later, so speed already present along a
  // frozen axis is removed here: (3, 4, 0) with Y frozen becomes (3, 0, 0).
  b->setLinearVelocity(b->getLinearVelocity() * lin);
  b->setAngularVelocity(b->getAngularVelocity() * ang);
}

void SimObject::addToEngine() {
  if (inEngine_) return;
  btCollisionObject* o = engine_->object.get();
  // The kind may have changed since the last insertion, so its flags are cleared and set afresh.
  int flags = o->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  btDiscreteDynamicsWorld& w = world_.impl_->world;
  switch (kind_) {
    case ObjectKind::Dynamic:
      // Damping, freezing and gravity were given to the engine body when it was made or changed.
      o->setCollisionFlags(flags);
      // Must come before addRigidBody, which sorts bodies into moving and static ones by the flags
      // that the mass sets.
      applyMassProps();
      engine_->body()->setSleepingThresholds(0.1f, 0.1f);
      w.addRigidBody(engine_->body(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      break;
    case ObjectKind::Kinematic:
      o->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      applyMassProps();
      w.addRigidBody(engine_->body(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
      // Must come after addRigidBody, which puts a body of zero mass to sleep. Bullet works out a
      // kinematic body's velocity from its movement only while it is awake.
      o->forceActivationState(DISABLE_DEACTIVATION);
      break;
    case ObjectKind::Static:
      o->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
      w.addCollisionObject(o, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      // Static things only take part in pairs with something awake.
      o->forceActivationState(ISLAND_SLEEPING);
      break;
    case ObjectKind::Trigger:
      // Overlaps are still detected but push nothing, so there is no friction or bounce to mix and
      // the material callback is dropped.
      o->setCollisionFlags((flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) |
                           btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
      w.addCollisionObject(o, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
      o->forceActivationState(ISLAND_SLEEPING);
      break;
  }
  inEngine_ = true;
}

// The engine object itself is kept with its pose and velocity, so the next join carries on from
// there.
void SimObject::removeFromEngine() {
  if (!inEngine_) return;
  btDiscreteDynamicsWorld& w = world_.impl_->world;
  if (btRigidBody* b = engine_->body()) w.removeRigidBody(b);
  else w.removeCollisionObject(engine_->object.get());
  inEngine_ = false;
}

Pose SimObject::pose() const { return fromBt(engine_->object->getWorldTransform()); }

// Refuses non-finite poses and changes nothing then. A sleeping body is moved but not woken.
bool SimObject::setPose(const Pose& pose, bool teleport) {
  if (!finite(pose)) return false;
  Pose p{pose.position, pose.rotation.normalized()};
  btTransform t = toBt(p);
  btCollisionObject* o = engine_->object.get();
  if (kind_ == ObjectKind::Dynamic) {
    engine_->body()->setCenterOfMassTransform(t);
  } else if (kind_ == ObjectKind::Kinematic) {
    o->setWorldTransform(t);
    // Before it first joins, a kinematic body has been nowhere it could sweep from.
    if (teleport || !joinedOnce_) o->setInterpolationWorldTransform(t);
  } else {
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    movedStatic_ = true;
  }
  // Refreshes the bounds now, so that queries made before the next step find the object at its new
  // place.
  if (inEngine_) world_.impl_->world.updateSingleAabb(o);
  return true;
}

Vec3 SimObject::velocity() const {
  const btRigidBody* b = engine_->body();
  return b ? fromBt(b->getLinearVelocity()) : Vec3{};
}

btRigidBody* SimObject::movableBody() { return kind_ == ObjectKind::Dynamic ? engine_->body() : nullptr; }

// False means only that the input was not finite. Kinds other than Dynamic ignore the call and
// still return true; the other setters for motion and force do the same. A zero velocity does not
// wake the body.
bool SimObject::setVelocity(Vec3 v) {
  if (!v.isFinite()) return false;
  if (btRigidBody* b = movableBody()) {
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    if (v != Vec3::zero()) wakeUp();
  }
  return true;
}

Vec3 SimObject::angularVelocity() const {
  const btRigidBody* b = engine_->body();
  return b ? fromBt(b->getAngularVelocity()) : Vec3{};
}

bool SimObject::setAngularVelocity(Vec3 w) {
  if (!w.isFinite()) return false;
  if (btRigidBody* b = movableBody()) {
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    if (w != Vec3::zero()) wakeUp();
  }
  return true;
}

bool SimObject::setMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) return false;
  settings_.mass = mass;
  // For a kinematic body the engine mass stays zero; the stored value takes effect once the body
  // is dynamic again.
  if (isBody(kind_)) applyMassProps();
  return true;
}

bool SimObject::setDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) return false;
  settings_.drag = drag;
  applyDamping();
  return true;
}

bool SimObject::setAngularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0.0f) return false;
  settings_.angularDrag = drag;
  applyDamping();
  return true;
}

void SimObject::setUseGravity(bool on) {
  settings_.useGravity = on;
  applyGravitySetting();
}

void SimObject::setConstraints(uint32_t bits) {
  bits &= freeze::kAll;
  if (bits == settings_.constraints) return;
  settings_.constraints = bits;
  applyFactors();
  wakeUp();
}

void SimObject::setKinematic(bool kinematic) {
  if (!isBody(kind_) || (kind_ == ObjectKind::Kinematic) == kinematic) return;
  // The engine flags are rewritten only on insertion, so a change of kind has to go through a new
  // join.
  leaveUntilNextJoin();
  kind_ = kinematic ? ObjectKind::Kinematic : ObjectKind::Dynamic;
  btRigidBody* b = engine_->body();
  if (kinematic) {
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    // As a kinematic body it was barred from sleeping. Bullet's ordinary setter does not leave
    // that state, so it must be forced.
    b->forceActivationState(ACTIVE_TAG);
  }
  // Which meshes may stay concave depends on the kind.
  shapeStale_ = true;
}

bool SimObject::addForce(Vec3 force, ForceMode mode) {
  if (!force.isFinite()) return false;
  if (btRigidBody* b = movableBody()) {
    // An acceleration becomes a force through the mass: 10 on a body of mass 2 is applied as 20.
    // Other modes pass the force unchanged.
    b->applyCentralForce(toBt(mode == ForceMode::Acceleration ? force * settings_.mass : force));
    if (force != Vec3::zero()) wakeUp();
  }
  return true;
}

bool SimObject::addTorque(Vec3 torque) {
  if (!torque.isFinite()) return false;
  if (btRigidBody* b = movableBody()) {
    b->applyTorque(toBt(torque));
    if (torque != Vec3::zero()) wakeUp();
  }
  return true;
}

// Speed and collected forces are cleared as well, so that nothing left over moves the body when it
// wakes.
void SimObject::sleep() {
  btRigidBody* b = engine_->body();
  if (!b || kind_ != ObjectKind::Dynamic) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->clearForces();
  b->forceActivationState(ISLAND_SLEEPING);
  heldAsleep_ = true;
}

void SimObject::wakeUp() {
  btRigidBody* b = engine_->body();
  // Forced because the engine flags can still say kinematic between setKinematic(false) and the
  // next join, and an unforced call would then do nothing.
  if (b && kind_ == ObjectKind::Dynamic) b->activate(true);
  heldAsleep_ = false;
}

bool SimObject::isSleeping() const {
  const btRigidBody* b = engine_->body();
  // Static objects and triggers rest in this same engine state, so the kind is checked first; they
  // do not count as sleeping.
  return b && kind_ == ObjectKind::Dynamic && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace platform::sim
