// Small builders for tests on real simulated worlds.
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/sim/sim_world.h"

namespace platform::sim::testing {

inline ShapePart boxPart(Vec3 size, void* collider, uint32_t layer = 0) {
  ShapePart p;
  p.desc.kind = ShapeKind::Box;
  p.desc.size = size;
  p.collider = collider;
  p.layer = layer;
  return p;
}

inline ShapePart spherePart(float radius, void* collider, uint32_t layer = 0) {
  ShapePart p;
  p.desc.kind = ShapeKind::Sphere;
  p.desc.radius = radius;
  p.collider = collider;
  p.layer = layer;
  return p;
}

// The points move into a const vector behind a shared pointer, so copies of the part's description
// share one point array. The layer keeps the value a fresh ShapePart starts with.
inline ShapePart hullPart(std::vector<Vec3> points, void* collider) {
  ShapePart p;
  p.desc.kind = ShapeKind::ConvexHull;
  p.desc.hullPoints = std::make_shared<const std::vector<Vec3>>(std::move(points));
  p.collider = collider;
  return p;
}

// A static slab whose top face is the plane y = 0.
inline SimObject* addGround(SimWorld& w, void* collider) {
  // The slab is 1 thick, so a centre at y = -0.5 puts its top at -0.5 + 0.5 = 0. Change the height
  // and the thickness together or the ground plane moves.
  SimObject* g = w.create(ObjectKind::Static, Pose{Vec3(0, -0.5f, 0), Quat::identity()}, nullptr);
  g->setParts({boxPart(Vec3(100, 1, 100), collider)});
  return g;
}

inline SimObject* addBody(SimWorld& w, ObjectKind kind, Vec3 at, ShapePart part, BodySettings s = {}) {
  SimObject* o = w.create(kind, Pose{at, Quat::identity()}, nullptr, s);
  o->setParts({std::move(part)});
  return o;
}

// Colliders match by address and in either order, so a test need not know which of the two an
// event lists first.
inline int countEvents(const SimWorld& w, ContactPhase phase, const void* a, const void* b) {
  int n = 0;
  for (const SimContactEvent& e : w.events()) {
    if (e.phase == phase && ((e.colliderA == a && e.colliderB == b) || (e.colliderA == b && e.colliderB == a))) ++n;
  }
  return n;
}

}  // namespace platform::sim::testing
