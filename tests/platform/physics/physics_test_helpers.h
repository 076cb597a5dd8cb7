// A world with physics for component tests, and a component that records what it is told.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace platform::testing {

struct ContactRecorder : ComponentOf<ContactRecorder> {
  // When set, only collisions with the object of this name count.
  std::string only;
  int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  // Copies of the collisions, but the object, collider and body pointers inside them are good only
  // while those objects live.
  std::vector<Collision> enters;
  // Names and not pointers, so they can be read after the other object is gone.
  std::vector<std::string> triggerOthers;
  // With a filter set, a collision without an object does not count.
  bool counts(const Collision& c) const { return only.empty() || (c.object && c.object->name == only); }
  void onCollisionEnter(const Collision& c) override {
    if (!counts(c)) return;
    ++collisionEnters;
    enters.push_back(c);
  }
  // The bool adds 1 or 0.
  void onCollisionStay(const Collision& c) override { collisionStays += counts(c); }
  void onCollisionExit(const Collision& c) override { collisionExits += counts(c); }
  // Trigger calls ignore the name filter.
  void onTriggerEnter(Collider& other) override {
    ++triggerEnters;
    triggerOthers.push_back(other.object().name);
  }
  void onTriggerStay(Collider&) override { ++triggerStays; }
  void onTriggerExit(Collider&) override { ++triggerExits; }
};

// The world owns what ground and body create, so the returned references must not outlive the
// scene or the object.
class PhysicsScene {
 public:
  World world;
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }
  // One frame of exactly one physics step.
  void step(int frames = 1) {
    // The frame time equals the fixed step, so no time is left over or missing for the next frame.
    for (int i = 0; i < frames; ++i) world.runFrame(world.time().fixedDeltaTime);
  }
  SceneObject& ground() {
    SceneObject& g = world.createObject("Ground");
    // The slab is 1 thick, so its top lies at y = 0 and a unit box rests at y = 0.5. It has no
    // RigidBody and stays put.
    g.transform().setPosition(Vec3(0, -0.5f, 0));
    g.addComponent<BoxCollider>().setSize(Vec3(100, 1, 100));
    return g;
  }
  template <class C = BoxCollider>
  SceneObject& body(const std::string& name, Vec3 at, float mass = 1.0f) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<C>();
    o.addComponent<RigidBody>().setMass(mass);
    return o;
  }
};

}  // namespace platform::testing
