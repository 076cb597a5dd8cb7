// Bookkeeping the physics world keeps on a component. Copies of a component start unlinked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/sim/sim_types.h"

namespace platform {

class Collider;
class RigidBody;

struct PhysicsLink {
  PhysicsLink() = default;
  PhysicsLink(const PhysicsLink&) {}
  PhysicsLink& operator=(const PhysicsLink&) { return *this; }
  // Back to unlinked (assignment keeps the link, so that copying a component never copies it).
  void reset() {
    registered = false;
    sim = nullptr;
    body = nullptr;
    parts.clear();
    attached.clear();
    slot = 0;
    seenChange = seenScale = seenVersion = ~0ull;
    seenLayer = -1;
    warnedConcave = false;
  }

  bool registered = false;
  sim::SimObject* sim = nullptr;       // a body's object, or a free collider's own
  RigidBody* body = nullptr;           // colliders: the body they belong to
  std::vector<Collider*> parts;        // bodies: the solid colliders that make their shape
  std::vector<Collider*> attached;     // bodies: every collider whose body this is, triggers too
  size_t slot = 0;                     // the place in the physics world's list
  uint64_t seenChange = ~0ull;         // the transform change count last matched
  uint64_t seenScale = ~0ull;
  uint64_t seenVersion = ~0ull;
  int seenLayer = -1;
  bool warnedConcave = false;
};

}  // namespace platform
