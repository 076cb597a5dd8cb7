// Contact and trigger tracking: which parts touch after a step, compared with the step before.
// The step's manifolds are gathered into flat lists, put in pair order once, and walked beside
// the previous step's pairs (kept in the same order) to tell enters, stays and exits.
#include <algorithm>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

// Points farther apart than this are near, not touching, unless the solver pushed on them.
constexpr float kTouchSlop = 1e-3f;

const void* keyOf(const SimObject* o, int part) {
  const void* c = o->parts()[static_cast<size_t>(part)].collider;
  return c ? c : o;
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

class Gatherer {
 public:
  explicit Gatherer(ContactScratch& s) : s_(s) {
    s_.contributions.clear();
    s_.points.clear();
    s_.freshTested.clear();
  }

  // normalOnB points from b towards a, as the engine gives it. A touching contribution makes the
  // pair count; one that is not only adds the step's impulse to a pair that touches anyway.
  void add(SimObject* a, int pa, SimObject* b, int pb, bool trigger, bool touching, btVector3 posA, btVector3 posB,
           btVector3 normalOnB, float distance, float impulse, bool addPoint) {
    // The first party is the older object, so the order of events does not depend on addresses.
    const bool swapped = b->serial() < a->serial();
    PairOrder order = swapped ? PairOrder{b->serial(), a->serial(), pb, pa} : PairOrder{a->serial(), b->serial(), pa, pb};
    PairContribution* c = current(order, touching);
    if (!c) {
      PairContribution fresh;
      fresh.order = order;
      fresh.objectA = swapped ? b : a;
      fresh.objectB = swapped ? a : b;
      fresh.trigger = trigger;
      fresh.touching = touching;
      fresh.firstPoint = static_cast<uint32_t>(s_.points.size());
      s_.contributions.push_back(fresh);
      c = &s_.contributions.back();
    }
    if (trigger) return;
    btVector3 normal = swapped ? -normalOnB : normalOnB;
    c->impulse += normal * impulse;
    if (!addPoint) return;
    SimContactPoint p;
    p.position = fromBt((posA + posB) * 0.5f);
    p.normal = fromBt(normal);
    p.separation = distance;
    p.impulse = impulse;
    s_.points.push_back(p);
    ++c->pointCount;
  }

  // True the first time an object pair asks.
  bool firstFreshTest(const SimObject* a, const SimObject* b) { return s_.freshTested.insert({a, b}).second; }

 private:
  // The last contribution, when it is about the same pair in the same way: its points stay
  // together in the point list.
  PairContribution* current(const PairOrder& order, bool touching) {
    if (s_.contributions.empty()) return nullptr;
    PairContribution& last = s_.contributions.back();
    return last.order == order && last.touching == touching ? &last : nullptr;
  }

  ContactScratch& s_;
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

SimContactEvent eventOf(ContactPhase phase, const PairState& s) {
  SimContactEvent e;
  e.phase = phase;
  e.trigger = s.trigger;
  e.objectA = s.objectA;
  e.partA = s.order.partA;
  e.objectB = s.objectB;
  e.partB = s.order.partB;
  e.colliderA = s.objectA->parts()[static_cast<size_t>(s.order.partA)].collider;
  e.colliderB = s.objectB->parts()[static_cast<size_t>(s.order.partB)].collider;
  return e;
}

}  // namespace

void SimWorldImpl::collectContacts(SimWorld& owner) {
  dropPairsOfGone();
  Gatherer gather(scratch);
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    SimObject* a = simObjectOf(m->getBody0());
    SimObject* b = simObjectOf(m->getBody1());
    if (!a || !b || !(a->activeThisStep_ || b->activeThisStep_)) continue;
    const bool trigger = a->kind() == ObjectKind::Trigger || b->kind() == ObjectKind::Trigger;
    const bool fresh = needsFreshTest(a, b);
    if (fresh && gather.firstFreshTest(a, b)) {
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

  const std::vector<PairContribution>& now = scratch.contributions;
  std::vector<ContributionKey>& keys = scratch.keys;
  keys.clear();
  for (size_t k = 0; k < now.size(); ++k) keys.push_back({now[k].order, static_cast<uint32_t>(k)});
  std::sort(keys.begin(), keys.end(), [](const ContributionKey& x, const ContributionKey& y) {
    return x.order != y.order ? x.order < y.order : x.index < y.index;
  });
  if (!pairsInOrder) {
    std::sort(pairs.begin(), pairs.end(), [](const PairState& x, const PairState& y) { return x.order < y.order; });
    pairsInOrder = true;
  }

  std::vector<SimContactEvent>& events = owner.events_;
  events.clear();
  events.reserve(keys.size() + pairs.size());
  std::vector<PairState>& next = scratch.nextPairs;
  next.clear();
  // Points are given to the events once the point list no longer grows.
  std::vector<std::pair<uint32_t, uint32_t>>& eventPoints = scratch.eventPoints;
  eventPoints.clear();
  std::vector<SimContactPoint>& points = scratch.points;
  size_t old = 0;
  auto exitOrKeep = [&](const PairState& s) {
    if (!s.objectA->activeThisStep_ && !s.objectB->activeThisStep_) {
      // Neither party was looked at this step (both asleep or still): the touch goes on unreported.
      next.push_back(s);
      return;
    }
    events.push_back(eventOf(ContactPhase::Exit, s));
    eventPoints.emplace_back(0, 0);
  };
  for (size_t i = 0; i < keys.size();) {
    // One run of contributions about the same pair of parts.
    size_t end = i;
    bool touching = false;
    btVector3 impulse(0, 0, 0);
    while (end < keys.size() && keys[end].order == keys[i].order) {
      const PairContribution& c = now[keys[end].index];
      touching |= c.touching;
      impulse += c.impulse;
      ++end;
    }
    const PairContribution& first = now[keys[i].index];
    std::pair<uint32_t, uint32_t> span(first.firstPoint, first.pointCount);
    if (touching && end - i > 1) {
      // Several contributions: their points, in the order they came, at the end of the list.
      span.first = static_cast<uint32_t>(points.size());
      for (size_t k = i; k < end; ++k) {
        const PairContribution& c = now[keys[k].index];
        for (uint32_t p = 0; p < c.pointCount; ++p) {
          SimContactPoint copy = points[c.firstPoint + p];
          points.push_back(copy);
        }
      }
      span.second = static_cast<uint32_t>(points.size()) - span.first;
    }
    i = end;
    if (!touching) continue;
    while (old < pairs.size() && pairs[old].order < first.order) exitOrKeep(pairs[old++]);
    const bool known = old < pairs.size() && pairs[old].order == first.order;
    if (known) ++old;
    PairState state{first.order, first.objectA, first.objectB, keyOf(first.objectA, first.order.partA),
                    keyOf(first.objectB, first.order.partB), first.trigger};
    SimContactEvent e = eventOf(known ? ContactPhase::Stay : ContactPhase::Enter, state);
    e.impulseOnA = fromBt(impulse);
    e.relativeVelocity = e.objectA->velocityBeforeStep() - e.objectB->velocityBeforeStep();
    // Stay comes every step the pair touches, the first one included.
    if (!known) {
      events.push_back(e);
      eventPoints.push_back(span);
      e.phase = ContactPhase::Stay;
    }
    events.push_back(e);
    eventPoints.push_back(span);
    next.push_back(state);
  }
  while (old < pairs.size()) exitOrKeep(pairs[old++]);
  for (size_t k = 0; k < events.size(); ++k) {
    events[k].points = std::span<const SimContactPoint>(points.data() + eventPoints[k].first, eventPoints[k].second);
  }
  auto countPairs = [](const std::vector<PairState>& list, int delta) {
    for (const PairState& s : list) {
      s.objectA->pairCount_ += delta;
      s.objectB->pairCount_ += delta;
    }
  };
  countPairs(pairs, -1);
  countPairs(next, +1);
  std::swap(pairs, next);
}

void SimWorldImpl::dropPairsOfGone() {
  if (goneSerials.empty()) return;
  std::sort(goneSerials.begin(), goneSerials.end());
  auto gone = [&](uint64_t serial) { return std::binary_search(goneSerials.begin(), goneSerials.end(), serial); };
  // A destroyed party is not looked at: only the serials tell which one it was.
  auto dropped = [&](const PairState& s) {
    bool goneA = gone(s.order.serialA), goneB = gone(s.order.serialB);
    if (!goneA && !goneB) return false;
    if (!goneA) --s.objectA->pairCount_;
    if (!goneB) --s.objectB->pairCount_;
    return true;
  };
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), dropped), pairs.end());
  goneSerials.clear();
}

void SimWorldImpl::forgetPairsOf(const SimObject* object, bool onlyMissingParts) {
  if (object->pairCount_ == 0) return;
  dropPairsOfGone();
  auto dropped = [&](PairState& s) {
    bool involved = s.objectA == object || s.objectB == object;
    bool drop = involved && !onlyMissingParts;
    if (involved && onlyMissingParts) {
      // Keep a pair whose collider is still among the object's parts, at its new index.
      auto refind = [&](const void* key, int& part) {
        for (size_t i = 0; i < object->parts().size(); ++i) {
          if (keyOf(object, static_cast<int>(i)) == key) {
            pairsInOrder &= part == static_cast<int>(i);
            part = static_cast<int>(i);
            return true;
          }
        }
        return false;
      };
      if (s.objectA == object && !refind(s.keyA, s.order.partA)) drop = true;
      if (s.objectB == object && !refind(s.keyB, s.order.partB)) drop = true;
    }
    if (drop) {
      --s.objectA->pairCount_;
      --s.objectB->pairCount_;
    }
    return drop;
  };
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), dropped), pairs.end());
}

}  // namespace platform::sim
