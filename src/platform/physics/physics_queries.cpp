// Queries of the physics service, in component terms.
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sim/sim_world.h"

namespace platform {

bool PhysicsWorld::hitsTriggers(QueryTriggers q) const {
  return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers_);
}

// The body is looked up when the hit is built, so a collider without one gives a null rigidbody.
RaycastHit PhysicsWorld::toHit(const void* collider, Vec3 point, Vec3 normal, float distance) const {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  // The simulation holds colliders as untyped pointers. makePart stores a Collider pointer, so the
  // cast back must name that same type and not a derived one.
  h.collider = static_cast<Collider*>(const_cast<void*>(collider));
  h.rigidbody = h.collider ? h.collider->attachedRigidbody() : nullptr;
  return h;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) {
  // Only NaN is refused for maxDistance, so an infinite ray length passes.
  if (!origin.isFinite() || !direction.isFinite() || std::isnan(maxDistance)) {
    log::error("PhysicsWorld::raycast: the ray is not finite; nothing is hit");
    return std::nullopt;
  }
  // Moves and structure changes made since the last sync must reach the simulation before it is
  // asked.
  syncForQuery();
  auto hit = sim_->raycast(origin, direction, maxDistance, layerMask, hitsTriggers(triggers));
  if (!hit) return std::nullopt;
  // The part index selects the collider within the object that was hit: on a body made of three
  // colliders, part 2 is the third one.
  return toHit(hit->object->parts()[static_cast<size_t>(hit->part)].collider, hit->point, hit->normal, hit->distance);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  // A radius of zero is accepted; an infinite one is not.
  if (!center.isFinite() || !std::isfinite(radius) || radius < 0.0f) {
    log::error("PhysicsWorld::overlapSphere: the sphere is not finite or has a negative radius; nothing is found");
    return {};
  }
  syncForQuery();
  std::vector<Collider*> out;
  // Hits name parts and are not merged by body here, so one body can appear through several of its
  // colliders.
  for (const sim::SimHit& h : sim_->overlapSphere(center, radius, layerMask, hitsTriggers(triggers))) {
    out.push_back(static_cast<Collider*>(h.object->parts()[static_cast<size_t>(h.part)].collider));
  }
  return out;
}

std::vector<RaycastHit> PhysicsWorld::boxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, const Quat& orientation,
                                                 float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  if (!center.isFinite() || !halfExtents.isFinite() || !direction.isFinite() || !orientation.isFinite() ||
      std::isnan(maxDistance)) {
    log::error("PhysicsWorld::boxCastAll: the box or its path is not finite; nothing is hit");
    return {};
  }
  syncForQuery();
  std::vector<RaycastHit> out;
  // Hits keep the order in which the simulation returns them; nothing is sorted by distance here.
  for (const sim::SimHit& h :
       sim_->boxSweep(center, halfExtents, orientation, direction, maxDistance, layerMask, hitsTriggers(triggers))) {
    out.push_back(toHit(h.object->parts()[static_cast<size_t>(h.part)].collider, h.point, h.normal, h.distance));
  }
  return out;
}

}  // namespace platform
