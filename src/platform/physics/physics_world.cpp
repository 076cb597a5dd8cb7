// The physics service: registration, building bodies from their colliders, keeping transforms and
// the simulation in step both ways, and the fixed step.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sim/sim_world.h"

namespace platform {
namespace {

// Layers out of range are clamped: 40 becomes 31 and -3 becomes 0. The links remember the raw
// value, so changes are detected before clamping.
uint32_t layerOf(const SceneObject& o) { return static_cast<uint32_t>(std::clamp(o.layer, 0, 31)); }

// The position limit is squared, so 1e-10 means about 0.00001 units. A quaternion and its negative
// are the same rotation, hence the absolute value of the dot product.
bool closePoses(const sim::Pose& a, const sim::Pose& b) {
  return (a.position - b.position).sqrMagnitude() < 1e-10f && std::fabs(Quat::dot(a.rotation, b.rotation)) > 1.0f - 1e-6f;
}

// Compares order, collider, layer, local pose and scale. Geometry and material are not looked at,
// so a caller must also test the collider versions, as syncBody does.
bool sameParts(const std::vector<sim::ShapePart>& now, const std::vector<sim::ShapePart>& made) {
  if (now.size() != made.size()) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    const sim::ShapePart& a = now[i];
    const sim::ShapePart& b = made[i];
    if (a.collider != b.collider || a.layer != b.layer || !closePoses(a.local, b.local) ||
        (a.scale - b.scale).sqrMagnitude() > 1e-12f) {
      return false;
    }
  }
  return true;
}

template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : WorldService({FramePhase::FixedStep}), world_(world), sim_(std::make_unique<sim::SimWorld>(world.time().fixedDeltaTime)) {}

// Components can outlive this service. Resetting their links drops pointers into the simulation
// that is about to go; entries may be null where something was removed since the last compaction.
PhysicsWorld::~PhysicsWorld() {
  for (RigidBody* b : bodies_) {
    if (b) b->link_.reset();
  }
  for (Collider* c : colliders_) {
    if (c) c->link_.reset();
  }
}

Vec3 PhysicsWorld::gravity() const { return sim_->gravity(); }

void PhysicsWorld::setGravity(Vec3 g) {
  if (!g.isFinite()) {
    log::error("PhysicsWorld: gravity must be finite; ignored");
    return;
  }
  sim_->setGravity(g);
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return sim_->layersCollide(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error("PhysicsWorld: layers are 0 to 31");
    return;
  }
  sim_->setLayersCollide(static_cast<uint32_t>(a), static_cast<uint32_t>(b), collide);
}

size_t PhysicsWorld::simulatedCount() const { return sim_->objectCount(); }

// The walk starts at the object itself and takes the closest registered body, passing over
// unregistered ones. If there is none, the parent search decides, and its result may be
// unregistered; refreshStructure filters that out.
RigidBody* PhysicsWorld::nearestLiveBody(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      auto* b = dynamic_cast<RigidBody*>(c.get());
      if (b && b->link_.registered) return b;
    }
  }
  return object.getComponentInParent<RigidBody>();
}

// ---- registration ----

void PhysicsWorld::add(RigidBody& body) {
  // A second add would list the body twice and overwrite its slot.
  if (body.link_.registered) return;
  body.link_.reset();
  body.link_.registered = true;
  body.link_.slot = bodies_.size();
  bodies_.push_back(&body);
  // At once, so forces, velocities and sleep given right after adding reach the body; its
  // colliders join at the next refresh.
  createBodySim(body);
  structureChanged_ = true;
}

void PhysicsWorld::remove(RigidBody& body) {
  if (!body.link_.registered) return;
  if (body.link_.sim) {
    // Keep what the body was doing for when it comes back.
    body.velocity_ = body.link_.sim->velocity();
    body.angularVelocity_ = body.link_.sim->angularVelocity();
    sim_->destroy(body.link_.sim);
  }
  // These colliders stay registered, so they must not keep a pointer to a body that may be
  // destroyed next. The coming refresh finds their new owner.
  for (Collider* c : body.link_.attached) {
    if (c->link_.body == &body) c->link_.body = nullptr;
  }
  // The entry is nulled rather than erased, so the slots held by the other links stay valid;
  // compactLists closes the gap later.
  bodies_[body.link_.slot] = nullptr;
  holes_ = true;
  body.link_.reset();
  structureChanged_ = true;
}

void PhysicsWorld::add(Collider& collider) {
  if (collider.link_.registered) return;
  collider.link_.reset();
  collider.link_.registered = true;
  collider.link_.slot = colliders_.size();
  colliders_.push_back(&collider);
  structureChanged_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
  if (!collider.link_.registered) return;
  if (collider.link_.sim) sim_->destroy(collider.link_.sim);
  // The attached list is pruned at once, because removing the body dereferences each of its
  // entries.
  if (RigidBody* body = collider.link_.body) eraseOne(body->link_.attached, &collider);
  colliders_[collider.link_.slot] = nullptr;
  holes_ = true;
  collider.link_.reset();
  structureChanged_ = true;
}

// ---- structure ----

void PhysicsWorld::createBodySim(RigidBody& b) {
  sim::BodySettings s;
  s.mass = b.mass_;
  if (!std::isfinite(s.mass) || s.mass <= 0.0f) {
    log::error("RigidBody on '" + b.object().name + "': mass must be positive and finite; using 1", &b);
    // The replacement mass is stored in the body too, so the component agrees with the simulation
    // and the error is not logged again.
    s.mass = b.mass_ = 1.0f;
  }
  s.drag = std::isfinite(b.drag_) && b.drag_ >= 0.0f ? b.drag_ : 0.0f;
  s.angularDrag = std::isfinite(b.angularDrag_) && b.angularDrag_ >= 0.0f ? b.angularDrag_ : 0.05f;
  s.useGravity = b.useGravity_;
  s.constraints = static_cast<uint32_t>(b.constraints_) & sim::freeze::kAll;
  Transform& t = b.transform();
  sim::Pose pose{t.position(), t.rotation()};
  if (!pose.position.isFinite() || !pose.rotation.isFinite()) {
    log::error("RigidBody on '" + b.object().name + "': the object's pose is not finite; the body starts at the origin", &b);
    pose = sim::Pose{};
  }
  auto kind = b.isKinematic_ ? sim::ObjectKind::Kinematic : sim::ObjectKind::Dynamic;
  b.link_.sim = sim_->create(kind, pose, &b, s);
  b.link_.sim->setLayer(layerOf(b.object()));
  b.link_.seenLayer = b.object().layer;
  // The pose just passed on counts as seen, so syncBody does not send it a second time.
  b.link_.seenChange = t.changeCount();
  if (b.velocity_.isFinite()) b.link_.sim->setVelocity(b.velocity_);
  if (b.angularVelocity_.isFinite()) b.link_.sim->setAngularVelocity(b.angularVelocity_);
  if (b.sleepWhenAdded_) b.link_.sim->sleep();
  // The request to start asleep holds for one creation only.
  b.sleepWhenAdded_ = false;
}

// Fills one part of a simulated shape from a collider. A null body means the collider has its own
// simulation object, whose pose already places the part.
bool PhysicsWorld::makePart(Collider& c, const RigidBody* body, sim::ShapePart& out) const {
  if (!c.describeShape(out.desc)) return false;
  // The flag limits this warning to one per registration, as parts are rebuilt often; resetting
  // the link clears it.
  if (body && !body->isKinematic_ && out.desc.kind == sim::ShapeKind::TriangleMesh && !c.link_.warnedConcave) {
    c.link_.warnedConcave = true;
    log::warning("MeshCollider on '" + c.object().name +
                     "' is not convex but belongs to a moving body: its convex hull is used",
                 &c);
  }
  const Transform& t = c.transform();
  out.scale = t.lossyScale();
  // The offset is measured in world units along the body's axes. With the body at (10, 0, 0)
  // turned 180 degrees about y and the collider at (12, 1, 0), the difference (2, 1, 0) becomes
  // (-2, 1, 0). On the body's own object the default local pose stays.
  if (body && &body->object() != &c.object()) {
    const Transform& bt = body->transform();
    Quat inv = bt.rotation().inverse();
    out.local.position = inv * (t.position() - bt.position());
    out.local.rotation = (inv * t.rotation()).normalized();
  }
  if (c.material_) out.material = sim::SurfaceMaterial{c.material_->friction, c.material_->bounciness};
  out.layer = layerOf(c.object());
  out.collider = &c;
  return true;
}

void PhysicsWorld::noteSeen(Collider& c) const {
  c.link_.seenChange = c.transform().changeCount();
  c.link_.seenScale = c.transform().scaleChangeCount();
  c.link_.seenVersion = c.version_;
  c.link_.seenLayer = c.object().layer;
}

void PhysicsWorld::setBodyParts(RigidBody& b) {
  std::vector<sim::ShapePart> parts;
  for (Collider* c : b.link_.parts) {
    sim::ShapePart p;
    if (makePart(*c, &b, p)) parts.push_back(std::move(p));
    // Noted even when the collider gave no shape; otherwise it would look stale at every sync.
    noteSeen(*c);
  }
  b.link_.sim->setParts(std::move(parts));
}

void PhysicsWorld::setOwnParts(Collider& c) {
  std::vector<sim::ShapePart> parts;
  sim::ShapePart p;
  if (makePart(c, nullptr, p)) parts.push_back(std::move(p));
  noteSeen(c);
  c.link_.sim->setParts(std::move(parts));
  c.link_.sim->setLayer(layerOf(c.object()));
}

void PhysicsWorld::compactLists() {
  if (!holes_) return;
  holes_ = false;
  // Erasing keeps registration order, which the order of a body's parts follows. A list of A,
  // null, C becomes A, C, and C's slot goes from 2 to 1.
  std::erase(bodies_, nullptr);
  std::erase(colliders_, nullptr);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->link_.slot = i;
  for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->link_.slot = i;
}

// Works out anew which body each collider belongs to and which simulation objects must exist.
// compactLists has to run first, since the loops here dereference every entry.
void PhysicsWorld::refreshStructure() {
  structureChanged_ = false;
  for (RigidBody* b : bodies_) {
    // Bodies come before colliders: the loop below links triggers to the body's simulation object
    // and refills the attached lists cleared here.
    if (!b->link_.sim) createBodySim(*b);
    b->link_.attached.clear();
  }
  for (Collider* c : colliders_) {
    RigidBody* body = nearestLiveBody(c->object());
    if (body && !body->link_.registered) body = nullptr;
    c->link_.body = body;
    if (body) body->link_.attached.push_back(c);
    // A solid collider under a body lives on as a part of that body's shape, so an object of its
    // own would collide as well. Triggers keep their own object even under a body.
    if (body && !c->isTrigger_) {
      if (c->link_.sim) {
        sim_->destroy(c->link_.sim);
        c->link_.sim = nullptr;
      }
      continue;
    }
    auto kind = c->isTrigger_ ? sim::ObjectKind::Trigger : sim::ObjectKind::Static;
    bool fresh = false;
    // Switching the trigger flag changes the kind, and the object is replaced rather than
    // converted.
    if (c->link_.sim && c->link_.sim->kind() != kind) {
      sim_->destroy(c->link_.sim);
      c->link_.sim = nullptr;
    }
    if (!c->link_.sim) {
      Transform& t = c->transform();
      c->link_.sim = sim_->create(kind, sim::Pose{t.position(), t.rotation()}, c);
      fresh = true;
    }
    c->link_.sim->setAttachedBody(body ? body->link_.sim : nullptr);
    if (fresh || c->link_.seenVersion != c->version_) setOwnParts(*c);
  }
  // A body's shape: its solid colliders, in registration order.
  std::vector<Collider*> now;
  for (RigidBody* b : bodies_) {
    now.clear();
    for (Collider* c : b->link_.attached) {
      if (!c->isTrigger_) now.push_back(c);
    }
    bool versionChanged = std::any_of(now.begin(), now.end(), [](Collider* c) { return c->link_.seenVersion != c->version_; });
    // The last test catches a simulated body without parts whose collider list is unchanged, as
    // one created again would be.
    if (now != b->link_.parts || versionChanged || b->link_.sim->parts().empty() != now.empty()) {
      b->link_.parts = now;
      setBodyParts(*b);
    }
  }
}

// ---- transforms <-> simulation ----

void PhysicsWorld::syncBody(RigidBody& b) {
  sim::SimObject* s = b.link_.sim;
  Transform& t = b.transform();
  // A count different from the one last seen means the transform was moved from outside the
  // simulation. It is recorded before setPose, so a pose that is refused is logged once per move,
  // not at every step.
  if (t.changeCount() != b.link_.seenChange) {
    b.link_.seenChange = t.changeCount();
    if (!s->setPose(sim::Pose{t.position(), t.rotation()})) {
      log::error("RigidBody on '" + b.object().name + "': the object was moved to a non-finite pose; the body stays", &b);
    }
  }
  if (b.object().layer != b.link_.seenLayer) {
    b.link_.seenLayer = b.object().layer;
    s->setLayer(layerOf(b.object()));
  }
  // This cheap comparison of counters avoids describing the shapes of bodies whose colliders did
  // not change.
  bool stale = false;
  for (Collider* c : b.link_.parts) {
    const Transform& ct = c->transform();
    if (ct.changeCount() != c->link_.seenChange || ct.scaleChangeCount() != c->link_.seenScale ||
        c->version_ != c->link_.seenVersion || c->object().layer != c->link_.seenLayer) {
      stale = true;
      break;
    }
  }
  if (!stale) return;
  // Something moved, scaled or changed: rebuild only when the shape really differs.
  std::vector<sim::ShapePart> parts;
  // A version change forces the rebuild, since sameParts cannot see new geometry or material.
  bool versionChanged = false;
  for (Collider* c : b.link_.parts) {
    sim::ShapePart p;
    versionChanged |= c->version_ != c->link_.seenVersion;
    if (makePart(*c, &b, p)) parts.push_back(std::move(p));
  }
  // When body and colliders move together, the local poses come out equal up to rounding, and the
  // existing shape is kept.
  if (versionChanged || !sameParts(parts, s->parts())) {
    s->setParts(std::move(parts));
  }
  for (Collider* c : b.link_.parts) noteSeen(*c);
}

void PhysicsWorld::syncOwn(Collider& c) {
  sim::SimObject* s = c.link_.sim;
  const Transform& t = c.transform();
  // A move alone only updates the pose; the part is rebuilt for a new scale, version or layer.
  if (t.changeCount() != c.link_.seenChange) {
    c.link_.seenChange = t.changeCount();
    if (!s->setPose(sim::Pose{t.position(), t.rotation()})) {
      log::error("Collider on '" + c.object().name + "': the object was moved to a non-finite pose; the collider stays", &c);
    }
  }
  if (t.scaleChangeCount() != c.link_.seenScale || c.version_ != c.link_.seenVersion ||
      c.object().layer != c.link_.seenLayer) {
    setOwnParts(c);
  }
}

void PhysicsWorld::syncTransforms() {
  compactLists();
  if (structureChanged_) refreshStructure();
  for (RigidBody* b : bodies_) syncBody(*b);
  for (Collider* c : colliders_) {
    // Solid colliders of a body have no object here; syncBody has handled them.
    if (c->link_.sim) syncOwn(*c);
  }
  syncedAtChange_ = Transform::anyChangeCount();
}

void PhysicsWorld::syncForQuery() {
  // Repeated queries with no transform or structure change in between skip the whole walk.
  if (!structureChanged_ && syncedAtChange_ == Transform::anyChangeCount()) return;
  syncTransforms();
}

void PhysicsWorld::writeBack() {
  for (RigidBody* b : bodies_) {
    sim::SimObject* s = b->link_.sim;
    // Kinematic bodies follow their transforms, so nothing is written back for them, and sleeping
    // bodies have not moved.
    if (!s || s->kind() != sim::ObjectKind::Dynamic || s->isSleeping()) continue;
    sim::Pose p = s->pose();
    Transform& t = b->transform();
    t.setPositionAndRotation(p.position, p.rotation);
    // The counts are taken after the write, so the simulation's own motion is not mistaken for an
    // outside move at the next sync.
    b->link_.seenChange = t.changeCount();
    // Colliders on child objects move along with the body, so their counts are brought up to date
    // as well.
    for (Collider* c : b->link_.parts) c->link_.seenChange = c->transform().changeCount();
  }
}

void PhysicsWorld::fixedStep(float fixedDeltaTime) {
  // The world's fixed step may have been changed since the last step.
  sim_->setFixedStep(fixedDeltaTime);
  // The step must start from the transforms as they are now. Writing back before dispatch lets
  // contact hooks see the resulting poses, and dispatch comes last because hooks may add or remove
  // bodies and colliders, which the next sync takes in.
  syncTransforms();
  sim_->step();
  writeBack();
  dispatch();
}

}  // namespace platform
