// Reports the contact and trigger changes of a step to the components of both parties that have
// the hook of their own: those on each collider's object and, when different, on its body's
// object. A party without such a component costs no report.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sim/sim_world.h"

namespace platform {
namespace {

struct Report {
  Ref<Collider> receiver;
  Ref<Collider> other;
  sim::ContactPhase phase = sim::ContactPhase::Enter;
  bool trigger = false;
  Collision collision;
};

uint8_t hookOf(bool trigger, sim::ContactPhase phase) {
  using namespace contact_hooks;
  switch (phase) {
    case sim::ContactPhase::Enter: return trigger ? kTriggerEnter : kCollisionEnter;
    case sim::ContactPhase::Stay: return trigger ? kTriggerStay : kCollisionStay;
    case sim::ContactPhase::Exit: return trigger ? kTriggerExit : kCollisionExit;
  }
  return 0;
}

// The objects whose components hear about a collider's contacts.
int targetsOf(Collider& self, SceneObject* out[2]) {
  out[0] = &self.object();
  RigidBody* body = self.attachedRigidbody();
  if (body && &body->object() != &self.object()) {
    out[1] = &body->object();
    return 2;
  }
  return 1;
}

bool anyHandler(Collider& self, uint8_t hook) {
  SceneObject* targets[2];
  int n = targetsOf(self, targets);
  for (int i = 0; i < n; ++i) {
    for (const auto& c : targets[i]->components()) {
      if (c->declaredContactHooks() & hook) return true;
    }
  }
  return false;
}

Collision collisionFor(Collider& self, Collider& other, const sim::SimContactEvent& e, bool first, float step) {
  Collision c;
  c.collider = &other;
  c.rigidbody = other.attachedRigidbody();
  c.object = c.rigidbody ? &c.rigidbody->object() : &other.object();
  c.fixedDeltaTime = step;
  float sign = first ? 1.0f : -1.0f;
  c.impulse = e.impulseOnA * sign;
  // The event holds the first party's velocity minus the second's.
  c.relativeVelocity = e.relativeVelocity * -sign;
  c.contacts.reserve(e.points.size());
  for (const sim::SimContactPoint& p : e.points) {
    ContactPoint cp;
    cp.point = p.position;
    cp.normal = p.normal * sign;
    cp.separation = p.separation;
    cp.impulse = p.impulse;
    cp.thisCollider = &self;
    cp.otherCollider = &other;
    cp.otherBody = c.rigidbody;
    c.contacts.push_back(cp);
  }
  return c;
}

void call(Component& c, const Report& r, Collider& other) {
  if (r.trigger) {
    if (r.phase == sim::ContactPhase::Enter) c.onTriggerEnter(other);
    else if (r.phase == sim::ContactPhase::Stay) c.onTriggerStay(other);
    else c.onTriggerExit(other);
  } else {
    if (r.phase == sim::ContactPhase::Enter) c.onCollisionEnter(r.collision);
    else if (r.phase == sim::ContactPhase::Stay) c.onCollisionStay(r.collision);
    else c.onCollisionExit(r.collision);
  }
}

void deliver(const Report& r) {
  Collider* self = r.receiver.get();
  Collider* other = r.other.get();
  if (!self || !other) return;
  const uint8_t hook = hookOf(r.trigger, r.phase);
  SceneObject* found[2];
  int n = targetsOf(*self, found);
  std::vector<Ref<SceneObject>> targets(found, found + n);
  std::vector<Ref<Component>> handlers;
  for (const Ref<SceneObject>& targetRef : targets) {
    SceneObject* target = targetRef.get();
    if (!target) continue;
    // Hooks may add or remove components: walk a snapshot of handles.
    handlers.clear();
    for (const auto& c : target->components()) {
      if (c->declaredContactHooks() & hook) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled() || !r.other.get() || !r.receiver.get()) continue;
      call(*c, r, *other);
    }
  }
}

}  // namespace

void PhysicsWorld::dispatch() {
  const auto& events = sim_->events();
  if (events.empty()) return;
  // Gather first: the hooks may destroy or deactivate colliders and so change the simulation.
  std::vector<Report> reports;
  const float step = sim_->fixedStep();
  for (const sim::SimContactEvent& e : events) {
    auto* a = static_cast<Collider*>(e.colliderA);
    auto* b = static_cast<Collider*>(e.colliderB);
    if (!a || !b) continue;
    const uint8_t hook = hookOf(e.trigger, e.phase);
    for (bool first : {true, false}) {
      Collider& self = first ? *a : *b;
      Collider& other = first ? *b : *a;
      if (!anyHandler(self, hook)) continue;
      Report r{&self, &other, e.phase, e.trigger, {}};
      if (!e.trigger) r.collision = collisionFor(self, other, e, first, step);
      reports.push_back(std::move(r));
    }
  }
  for (const Report& r : reports) deliver(r);
}

}  // namespace platform
