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

}  // namespace

void SimWorldImpl::collectContacts(SimWorld& owner) {
  std::map<PairKey, Gathered> now;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    SimObject* a = simObjectOf(m->getBody0());
    SimObject* b = simObjectOf(m->getBody1());
    if (!a || !b || !(a->activeThisStep_ || b->activeThisStep_)) continue;
    const bool trigger = a->kind() == ObjectKind::Trigger || b->kind() == ObjectKind::Trigger;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      bool touching = trigger ? pt.getDistance() <= 0.0f
                              : (pt.getDistance() <= kTouchSlop || pt.getAppliedImpulse() > 0.0f);
      if (!touching) continue;
      int pa = partIndex(a, pt.m_index0);
      int pb = partIndex(b, pt.m_index1);
      if (pa < 0 || pb < 0) continue;
      // The first party is the older object, so the order of events does not depend on addresses.
      bool swap = b->serial() < a->serial() || (b == a && pb < pa);
      SimObject* first = swap ? b : a;
      SimObject* second = swap ? a : b;
      int pFirst = swap ? pb : pa;
      int pSecond = swap ? pa : pb;
      PairKey key{keyOf(first, pFirst), keyOf(second, pSecond)};
      Gathered& g = now[key];
      g.state = PairState{first, second, pFirst, pSecond, trigger};
      if (trigger) continue;
      // The engine's normal points from its second body towards its first.
      btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      SimContactPoint p;
      p.position = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      p.normal = fromBt(normal);
      p.separation = pt.getDistance();
      p.impulse = pt.getAppliedImpulse();
      g.points.push_back(p);
      g.impulse += normal * pt.getAppliedImpulse();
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
    events.push_back(std::move(e));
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
