// Contact and trigger tracking: which parts touch after a step, compared with the step before.
#include <algorithm>
#include <tuple>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

// Points farther apart than this are near, not touching, unless the solver pushed on them.
constexpr float kTouchSlop = 1e-3f;

const void* keyOf(const SimObject* o, int part) {
  const void* c = o->parts()[static_cast<size_t>(part)].collider;
  return c ? c : o;
}

struct Gathered {
  PairState state;
  std::vector<SimContactPoint> points;
  btVector3 impulse{0, 0, 0};
};

auto orderOf(const SimContactEvent& e) {
  return std::make_tuple(e.objectA->serial(), e.partA, e.objectB->serial(), e.partB);
}

// Parts the solver does not keep apart (triggers, kinematic bodies, bodies held asleep) can sink
// deep into each other, and the engine then keeps contact points that no longer hold: such pairs
// are tested afresh.
bool needsFreshTest(const SimObject* a, const SimObject* b) {
  auto loose = [](const SimObject* o) {
    return o->kind() == ObjectKind::Trigger || o->kind() == ObjectKind::Kinematic || o->heldAsleep();
  };
  return loose(a) || loose(b);
}

struct Gatherer {
  std::map<PairKey, Gathered>& now;

  Gathered* entry(SimObject* a, int pa, SimObject* b, int pb, bool trigger, bool create, bool& swapped) {
    // The first party is the older object, so the order of events does not depend on addresses.
    swapped = b->serial() < a->serial();
    SimObject* first = swapped ? b : a;
    SimObject* second = swapped ? a : b;
    int pFirst = swapped ? pb : pa;
    int pSecond = swapped ? pa : pb;
    PairKey key{keyOf(first, pFirst), keyOf(second, pSecond)};
    auto it = now.find(key);
    if (it == now.end()) {
      if (!create) return nullptr;
      it = now.emplace(key, Gathered{}).first;
      it->second.state = PairState{first, second, pFirst, pSecond, trigger};
    }
    return &it->second;
  }

  // normalOnB points from b towards a, as the engine gives it.
  void add(SimObject* a, int pa, SimObject* b, int pb, bool trigger, bool create, btVector3 posA, btVector3 posB,
           btVector3 normalOnB, float distance, float impulse, bool addPoint) {
    bool swapped = false;
    Gathered* g = entry(a, pa, b, pb, trigger, create, swapped);
    if (!g || trigger) return;
    btVector3 normal = swapped ? -normalOnB : normalOnB;
    g->impulse += normal * impulse;
    if (!addPoint) return;
    SimContactPoint p;
    p.position = fromBt((posA + posB) * 0.5f);
    p.normal = fromBt(normal);
    p.separation = distance;
    p.impulse = impulse;
    g->points.push_back(p);
  }
};

struct FreshTest : btCollisionWorld::ContactResultCallback {
  Gatherer& gather;
  SimObject* a;
  SimObject* b;
  bool trigger;
  FreshTest(Gatherer& g, SimObject* a_, SimObject* b_, bool t) : gather(g), a(a_), b(b_), trigger(t) {
    m_closestDistanceThreshold = trigger ? 0.0f : kTouchSlop;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    bool aFirst = simObjectOf(w0->getCollisionObject()) == a;
    int pa = partIndex(a, aFirst ? index0 : index1);
    int pb = partIndex(b, aFirst ? index1 : index0);
    if (pa < 0 || pb < 0) return 0;
    btVector3 onA = aFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
    btVector3 onB = aFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
    btVector3 normal = aFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    gather.add(a, pa, b, pb, trigger, true, onA, onB, normal, cp.getDistance(), 0.0f, true);
    return 0;
  }
};

}  // namespace

void SimWorldImpl::collectContacts(SimWorld& owner) {
  std::map<PairKey, Gathered> now;
  Gatherer gather{now};
  std::vector<std::pair<const SimObject*, const SimObject*>> tested;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    SimObject* a = simObjectOf(m->getBody0());
    SimObject* b = simObjectOf(m->getBody1());
    if (!a || !b || !(a->activeThisStep_ || b->activeThisStep_)) continue;
    const bool trigger = a->kind() == ObjectKind::Trigger || b->kind() == ObjectKind::Trigger;
    const bool fresh = needsFreshTest(a, b);
    const std::pair<const SimObject*, const SimObject*> objects(a, b);
    if (fresh && std::find(tested.begin(), tested.end(), objects) == tested.end()) {
      tested.push_back(objects);
      FreshTest test(gather, a, b, trigger);
      world.contactPairTest(a->engine_->object.get(), b->engine_->object.get(), test);
    }
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      int pa = partIndex(a, pt.m_index0);
      int pb = partIndex(b, pt.m_index1);
      if (pa < 0 || pb < 0) continue;
      if (fresh) {
        // Touching was decided afresh; the step's impulses still count for the pairs that touch.
        gather.add(a, pa, b, pb, trigger, false, pt.getPositionWorldOnA(), pt.getPositionWorldOnB(),
                   pt.m_normalWorldOnB, pt.getDistance(), pt.getAppliedImpulse(), false);
        continue;
      }
      bool touching = trigger ? pt.getDistance() <= 0.0f
                              : (pt.getDistance() <= kTouchSlop || pt.getAppliedImpulse() > 0.0f);
      if (!touching) continue;
      gather.add(a, pa, b, pb, trigger, true, pt.getPositionWorldOnA(), pt.getPositionWorldOnB(), pt.m_normalWorldOnB,
                 pt.getDistance(), pt.getAppliedImpulse(), true);
    }
  }

  std::vector<SimContactEvent>& events = owner.events_;
  events.clear();
  std::map<PairKey, PairState> next;
  for (auto& [key, g] : now) {
    SimContactEvent e;
    e.phase = pairs.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
    e.trigger = g.state.trigger;
    e.objectA = g.state.objectA;
    e.partA = g.state.partA;
    e.objectB = g.state.objectB;
    e.partB = g.state.partB;
    e.colliderA = e.objectA->parts()[static_cast<size_t>(e.partA)].collider;
    e.colliderB = e.objectB->parts()[static_cast<size_t>(e.partB)].collider;
    e.points = std::move(g.points);
    e.impulseOnA = fromBt(g.impulse);
    e.relativeVelocity = e.objectA->velocityBeforeStep() - e.objectB->velocityBeforeStep();
    // Stay comes every step the pair touches, the first one included.
    if (e.phase == ContactPhase::Enter) {
      SimContactEvent stay = e;
      stay.phase = ContactPhase::Stay;
      events.push_back(std::move(e));
      events.push_back(std::move(stay));
    } else {
      events.push_back(std::move(e));
    }
    next.emplace(key, g.state);
  }
  for (auto& [key, s] : pairs) {
    if (now.count(key)) continue;
    if (!s.objectA->activeThisStep_ && !s.objectB->activeThisStep_) {
      // Neither party was looked at this step (both asleep or still): the touch goes on unreported.
      next.emplace(key, s);
      continue;
    }
    SimContactEvent e;
    e.phase = ContactPhase::Exit;
    e.trigger = s.trigger;
    e.objectA = s.objectA;
    e.partA = s.partA;
    e.objectB = s.objectB;
    e.partB = s.partB;
    e.colliderA = s.objectA->parts()[static_cast<size_t>(s.partA)].collider;
    e.colliderB = s.objectB->parts()[static_cast<size_t>(s.partB)].collider;
    events.push_back(std::move(e));
  }
  pairs = std::move(next);
  std::stable_sort(events.begin(), events.end(),
                   [](const SimContactEvent& x, const SimContactEvent& y) { return orderOf(x) < orderOf(y); });
}

void SimWorldImpl::forgetPairsOf(const SimObject* object, bool onlyMissingParts) {
  for (auto it = pairs.begin(); it != pairs.end();) {
    PairState& s = it->second;
    bool involved = s.objectA == object || s.objectB == object;
    bool drop = involved && !onlyMissingParts;
    if (involved && onlyMissingParts) {
      // Keep a pair whose collider is still among the object's parts, at its new index.
      auto refind = [&](const void* key, int& part) {
        for (size_t i = 0; i < object->parts().size(); ++i) {
          if (keyOf(object, static_cast<int>(i)) == key) {
            part = static_cast<int>(i);
            return true;
          }
        }
        return false;
      };
      if (s.objectA == object && !refind(it->first.a, s.partA)) drop = true;
      if (s.objectB == object && !refind(it->first.b, s.partB)) drop = true;
    }
    it = drop ? pairs.erase(it) : std::next(it);
  }
}

}  // namespace platform::sim
