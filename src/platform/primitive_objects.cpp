/*
 * Builds the object first, then the filter and renderer that draw it, then the collider chosen by
 * the switch. One fetched mesh serves the filter and, for the shapes without a simple collider,
 * the mesh collider too.
 */
#include "platform/primitive_objects.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {
std::string displayName(PrimitiveType type) {
  std::string name = primitiveName(type);
  // Shifts the first letter by its ASCII offset, so the name must be non-empty and start in lower
  // case: 'c' is 99, and 99 - 97 + 65 = 67, 'C'.
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

MaterialPtr defaultMaterial() {
  // Each call makes a new material, so editing one object's default leaves the others' unchanged.
  auto m = std::make_shared<Material>();
  m->name = "Default";
  return m;
}
}  // namespace

SceneObject& createPrimitive(World& world, PrimitiveType type, Transform* parent) {
  SceneObject& o = world.createObject(displayName(type), parent);
  MeshPtr mesh = sharedPrimitiveMesh(type);
  o.addComponent<MeshFilter>().setSharedMesh(mesh);
  o.addComponent<MeshRenderer>().setSharedMaterial(defaultMaterial());
  switch (type) {
    case PrimitiveType::Sphere: o.addComponent<SphereCollider>().setRadius(0.5f); break;
    case PrimitiveType::Cube: o.addComponent<BoxCollider>().setSize(Vec3::one()); break;
    case PrimitiveType::Capsule: {
      auto& capsule = o.addComponent<CapsuleCollider>();
      capsule.setRadius(0.5f);
      capsule.setHeight(2.0f);
      capsule.setDirection(1);
      break;
    }
    case PrimitiveType::Cylinder:
    case PrimitiveType::Plane:
    case PrimitiveType::Quad: {
      auto& collider = o.addComponent<MeshCollider>();
      // Convexity is set first, so the collider already has it when the mesh arrives.
      collider.setConvex(type == PrimitiveType::Cylinder);
      collider.setSharedMesh(mesh);
      break;
    }
  }
  return o;
}

}  // namespace platform
