// Reports the contact and trigger changes of a step to the components of both parties: those on
// each collider's object and, when different, on its body's object.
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

void deliver(const Report& r) {
  Collider* self = r.receiver.get();
  Collider* other = r.other.get();
  if (!self || !other) return;
  std::vector<Ref<SceneObject>> targets{&self->object()};
  if (RigidBody* body = self->attachedRigidbody(); body && &body->object() != &self->object()) {
    targets.emplace_back(&body->object());
  }
  for (const Ref<SceneObject>& targetRef : targets) {
    SceneObject* target = targetRef.get();
    if (!target) continue;
    // Hooks may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      if (!c || !c->isActiveAndEnabled() || !r.other.get() || !r.receiver.get()) continue;
      if (r.trigger) {
        if (r.phase == sim::ContactPhase::Enter) c->onTriggerEnter(*other);
        else if (r.phase == sim::ContactPhase::Stay) c->onTriggerStay(*other);
        else c->onTriggerExit(*other);
      } else {
        if (r.phase == sim::ContactPhase::Enter) c->onCollisionEnter(r.collision);
        else if (r.phase == sim::ContactPhase::Stay) c->onCollisionStay(r.collision);
        else c->onCollisionExit(r.collision);
      }
    }
  }
}

}  // namespace

void PhysicsWorld::dispatch() {
  const auto& events = sim_->events();
  if (events.empty()) return;
  // Gather first: the hooks may destroy or deactivate colliders and so change the simulation.
  std::vector<Report> reports;
  reports.reserve(events.size() * 2);
  const float step = sim_->fixedStep();
  for (const sim::SimContactEvent& e : events) {
    auto* a = static_cast<Collider*>(e.colliderA);
    auto* b = static_cast<Collider*>(e.colliderB);
    if (!a || !b) continue;
    Report ra{a, b, e.phase, e.trigger, {}};
    Report rb{b, a, e.phase, e.trigger, {}};
    if (!e.trigger) {
      ra.collision = collisionFor(*a, *b, e, true, step);
      rb.collision = collisionFor(*b, *a, e, false, step);
    }
    reports.push_back(std::move(ra));
    reports.push_back(std::move(rb));
  }
  for (const Report& r : reports) deliver(r);
}

}  // namespace platform
