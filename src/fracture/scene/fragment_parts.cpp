/*
 * Reaches the mesh, collider and rigid body of scene objects through their components, to read a
 * source or to fill in a fragment. The two readers answer an absent part with a null mesh or a
 * zero mass and log nothing; the two functions that return bool log an error with their false.
 */
#include "fracture/scene/fragment_parts.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_filter.h"

namespace fracture {

using platform::SceneObject;

platform::MeshPtr meshOf(const SceneObject& object) {
  const auto* filter = object.getComponent<platform::MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

// A mass of 0 needs no special case in fragmentMass(), which then falls back to its minimum.
float massOf(const SceneObject& object) {
  const auto* body = object.getComponent<platform::RigidBody>();
  return body ? body->mass() : 0.0f;
}

bool checkSourceParts(const SceneObject& object, std::string_view operation) {
  std::string missing;
  // Only the first missing part is named, in the order mesh, rigid body, collider.
  if (!meshOf(object)) missing = "a mesh filter holding a mesh";
  else if (!object.getComponent<platform::RigidBody>()) missing = "a rigid body";
  else if (!object.getComponent<platform::Collider>()) missing = "a collider";
  if (missing.empty()) return true;
  platform::log::error(std::string(operation) + " of " + object.name + " needs " + missing, &object);
  return false;
}

bool fitFragment(SceneObject& copy, const platform::MeshPtr& mesh, float mass) {
  auto* filter = copy.getComponent<platform::MeshFilter>();
  auto* collider = copy.getComponent<platform::MeshCollider>();
  auto* body = copy.getComponent<platform::RigidBody>();
  // The three parts are checked before one is changed, so a copy that fails is left as it was
  // instantiated.
  if (!filter || !collider || !body) {
    platform::log::error("fragment " + copy.name + " lacks a mesh filter, mesh collider or rigid body", &copy);
    return false;
  }
  filter->setSharedMesh(mesh);
  collider->setSharedMesh(mesh);
  collider->setConvex(true);
  body->setMass(mass);
  return true;
}

}  // namespace fracture
