// The simulated world: engine set-up, pair filtering, material mixing and the fixed step.
#include <algorithm>
#include <cmath>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

// Objects joining at once from which they are paired in one pass.
constexpr size_t kCrowd = 64;

bool staticLike(const SimObject* o) {
  return o->kind() == ObjectKind::Static || (o->kind() == ObjectKind::Trigger && !o->attachedBody());
}

SurfaceMaterial materialOf(const btCollisionObject* o, int shapeIndex) {
  // An object of one part carries that part's material itself.
  if (!o->getCollisionShape()->isCompound()) return SurfaceMaterial{o->getFriction(), o->getRestitution()};
  const SimObject* s = simObjectOf(o);
  int part = partIndex(s, shapeIndex);
  return part >= 0 ? s->parts()[static_cast<size_t>(part)].material : SurfaceMaterial{};
}

// Both parties' materials count alike: friction and bounciness are averaged.
bool mixMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
  SurfaceMaterial a = materialOf(w0->getCollisionObject(), index0);
  SurfaceMaterial b = materialOf(w1->getCollisionObject(), index1);
  cp.m_combinedFriction = (a.friction + b.friction) * 0.5f;
  cp.m_combinedRestitution = (a.bounciness + b.bounciness) * 0.5f;
  return true;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const SimObject* a = simObjectOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const SimObject* b = simObjectOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a || !b) return true;  // query objects
  if (staticLike(a) && staticLike(b)) return false;
  // Nothing moves a kinematic body: its solid contacts with static or kinematic things mean
  // nothing, so they are not made (triggers still see them).
  auto unmoved = [](const SimObject* o) { return o->kind() == ObjectKind::Kinematic || o->kind() == ObjectKind::Static; };
  if (unmoved(a) && unmoved(b)) return false;
  if (a->attachedBody() == b || b->attachedBody() == a) return false;
  if (a->attachedBody() && a->attachedBody() == b->attachedBody()) return false;
  return world->layersCollide(a->layer(), b->layer());
}

void EngineWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  object->setWorldArrayIndex(m_collisionObjects.size());
  m_collisionObjects.push_back(object);
  // The same bounds as the step's own update, so that update finds nothing to do.
  const btCollisionShape* shape = object->getCollisionShape();
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  btVector3 lo, hi;
  shape->getAabb(object->getWorldTransform(), lo, hi);
  if (getDispatchInfo().m_useContinuous && object->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
      !object->isStaticOrKinematicObject()) {
    btVector3 lo2, hi2;
    shape->getAabb(object->getInterpolationWorldTransform(), lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
  }
  lo -= threshold;
  hi += threshold;
  object->setBroadphaseHandle(getBroadphase()->createProxy(lo, hi, shape->getShapeType(), object, group, mask, m_dispatcher1));
}

SimWorld::SimWorld(float fixedStep) : fixedStep_(fixedStep > 0.0f ? fixedStep : 0.02f) {
  collisionMatrix_.fill(0xffffffffu);
  impl_ = std::make_unique<SimWorldImpl>();
  impl_->filter.world = this;
  impl_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(toBt(gravity_));
  gContactAddedCallback = &mixMaterials;
}

SimWorld::~SimWorld() {
  for (auto& o : objects_) o->removeFromEngine();
  objects_.clear();
}

SimObject* SimWorld::create(ObjectKind kind, const Pose& pose, void* owner, const BodySettings& settings) {
  auto object = std::unique_ptr<SimObject>(new SimObject(*this, kind, owner, nextSerial_++));
  SimObject* o = object.get();
  o->settings_ = settings;
  if (!std::isfinite(o->settings_.mass) || o->settings_.mass <= 0.0f) o->settings_.mass = 1.0f;
  o->rebuildShape();  // no parts yet: the engine object with an empty shape
  o->shapeStale_ = false;
  if (!o->setPose(pose, true)) o->setPose(Pose{}, true);
  o->movedStatic_ = false;
  // Forces and velocities given before the body joins already honour its settings.
  o->applyDamping();
  o->applyFactors();
  o->applyGravitySetting();
  o->index_ = objects_.size();
  objects_.push_back(std::move(object));
  o->leaveUntilNextJoin();
  return o;
}

void SimWorld::joinWaiting() const {
  // A crowd that at least doubles the broad phase's moving set is paired in one pass of that set
  // against itself and the still set, cheaper than one search per newcomer.
  const size_t moving = static_cast<size_t>(impl_->broadphase.m_sets[0].m_leaves);
  const bool crowd = impl_->waiting.size() >= kCrowd && impl_->waiting.size() >= moving;
  impl_->broadphase.m_deferedcollide = crowd;
  // Joining never queues again, so the list does not change under the loop.
  for (SimObject* o : impl_->waiting) o->join();
  impl_->waiting.clear();
  impl_->broadphase.m_deferedcollide = false;
  if (crowd) impl_->pairCrowd();
}

namespace {

struct PairCollector : btDbvt::ICollide {
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>>& found;
  explicit PairCollector(std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>>& f) : found(f) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    if (a == b) return;
    auto* pa = static_cast<btBroadphaseProxy*>(a->data);
    auto* pb = static_cast<btBroadphaseProxy*>(b->data);
    if (pa->m_uniqueId > pb->m_uniqueId) std::swap(pa, pb);
    found.emplace_back(pa, pb);
  }
};

}  // namespace

void SimWorldImpl::pairCrowd() {
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> found;
  PairCollector collect(found);
  btDbvt* sets = broadphase.m_sets;
  sets[0].collideTTpersistentStack(sets[0].m_root, sets[0].m_root, collect);
  sets[0].collideTTpersistentStack(sets[0].m_root, sets[1].m_root, collect);
  // In the order one search per newcomer would add them (by the later party), so the pairs' order,
  // and with it the order the engine works through contacts, does not depend on how they joined.
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    if (x.second->m_uniqueId != y.second->m_uniqueId) return x.second->m_uniqueId < y.second->m_uniqueId;
    return x.first->m_uniqueId < y.first->m_uniqueId;
  });
  btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  for (const auto& [a, b] : found) cache->addOverlappingPair(a, b);
}

void SimWorld::destroy(SimObject* object) {
  if (!object) return;
  if (object->pairCount_ > 0) impl_->goneSerials.push_back(object->serial_);
  if (object->attachedTriggers_ > 0) {
    for (auto& other : objects_) {
      if (other->attachedBody_ == object) other->setAttachedBody(nullptr);
    }
  }
  object->setAttachedBody(nullptr);
  if (object->waitingToJoin_) {
    auto& waiting = impl_->waiting;
    waiting.erase(std::find(waiting.begin(), waiting.end(), object));
  }
  object->removeFromEngine();
  size_t i = object->index_;
  if (i >= objects_.size() || objects_[i].get() != object) return;
  std::swap(objects_[i], objects_.back());
  objects_[i]->index_ = i;
  objects_.pop_back();
}

void SimWorld::setFixedStep(float step) {
  if (!std::isfinite(step) || step <= 0.0f || step == fixedStep_) return;
  fixedStep_ = step;
  for (auto& o : objects_) o->applyDamping();
}

size_t SimWorld::objectCount() const { return objects_.size(); }

void SimWorld::setGravity(Vec3 g) {
  if (!g.isFinite()) return;
  gravity_ = g;
  impl_->world.setGravity(toBt(g));
  for (auto& o : objects_) o->applyGravitySetting();
}

bool SimWorld::layersCollide(uint32_t a, uint32_t b) const {
  if (a > 31 || b > 31) return false;
  return (collisionMatrix_[a] >> b) & 1u;
}

void SimWorld::setLayersCollide(uint32_t a, uint32_t b, bool collide) {
  if (a > 31 || b > 31) return;
  if (collide) {
    collisionMatrix_[a] |= 1u << b;
    collisionMatrix_[b] |= 1u << a;
  } else {
    collisionMatrix_[a] &= ~(1u << b);
    collisionMatrix_[b] &= ~(1u << a);
  }
  // Existing pairs were admitted under the old matrix: let the broad phase admit them again.
  for (auto& o : objects_) {
    if (o->inEngine_) o->leaveUntilNextJoin();
  }
}

void SimWorld::step() {
  joinWaiting();
  for (auto& o : objects_) {
    if (!o->inEngine_) continue;
    btCollisionObject* co = o->engine_->object.get();
    if (o->kind_ == ObjectKind::Trigger) {
      // A trigger wakes with its body; a moved free trigger looks around for this one step.
      bool awake = o->attachedBody_ ? o->attachedBody_->engine_->object->isActive() || o->attachedBody_->kind_ == ObjectKind::Kinematic
                                    : o->movedStatic_;
      co->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    } else if (o->kind_ == ObjectKind::Static) {
      co->forceActivationState(o->movedStatic_ ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    o->activeThisStep_ = co->isActive();
    o->velocityBeforeStep_ = o->velocity();
    o->heldBeforeStep_ = o->heldAsleep_ && o->isSleeping();
    if (o->heldBeforeStep_) o->poseBeforeStep_ = o->pose();
  }
  impl_->world.stepSimulation(fixedStep_, 0, fixedStep_);
  for (auto& o : objects_) {
    if (o->movedStatic_ && o->inEngine_) o->engine_->object->forceActivationState(ISLAND_SLEEPING);
    o->movedStatic_ = false;
  }
  impl_->keepHeldBodiesAsleep(*this);
  impl_->collectContacts(*this);
}

void SimWorldImpl::keepHeldBodiesAsleep(SimWorld& owner) {
  bool anyWoken = false;
  for (auto& o : owner.objects_) anyWoken |= o->heldBeforeStep_ && !o->isSleeping();
  if (!anyWoken) return;
  // Only a dynamic body that was moving may wake a body put to sleep on request.
  std::vector<const SimObject*> touchedByMover;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const SimObject* a = simObjectOf(m->getBody0());
    const SimObject* b = simObjectOf(m->getBody1());
    if (!a || !b) continue;
    if (a->kind() == ObjectKind::Dynamic && a->activeThisStep_) touchedByMover.push_back(b);
    if (b->kind() == ObjectKind::Dynamic && b->activeThisStep_) touchedByMover.push_back(a);
  }
  for (auto& o : owner.objects_) {
    if (!o->heldBeforeStep_ || o->isSleeping()) continue;
    if (std::find(touchedByMover.begin(), touchedByMover.end(), o.get()) != touchedByMover.end()) {
      o->heldAsleep_ = false;
      continue;
    }
    o->engine_->body()->setCenterOfMassTransform(toBt(o->poseBeforeStep_));
    o->sleep();
    world.updateSingleAabb(o->engine_->object.get());
  }
}

}  // namespace platform::sim
