/*
 * Enters the body and the four collider types in the global component registry, each under a
 * string spelled like its class; renaming a class alone leaves its registered name unchanged.
 */
#include "platform/physics/register_physics.h"

#include "platform/core/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

void registerPhysicsComponents() {
  auto& r = ComponentRegistry::global();
  r.add<RigidBody>("RigidBody");
  r.add<SphereCollider>("SphereCollider");
  r.add<BoxCollider>("BoxCollider");
  r.add<CapsuleCollider>("CapsuleCollider");
  r.add<MeshCollider>("MeshCollider");
}

}  // namespace platform
