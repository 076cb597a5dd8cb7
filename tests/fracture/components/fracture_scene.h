// A world with the fracture components registered, and sources made in code.
#pragma once

#include <string>
#include <vector>

#include "fracture/register_fracture_components.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/register_components.h"
#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fracture::testing {

// Runs for every FractureWorld, but registers only on the first call in the process. The static
// flag of an inline function is shared by all the source files that include it.
inline void registerEverything() {
  static bool done = false;
  if (done) return;
  platform::registerPlatformComponents();
  registerFractureComponents();
  done = true;
}

// A mesh of two boxes of `size` that touch nowhere, `gap` apart along x: one connected piece each.
inline platform::MeshPtr twoBoxesMesh(platform::Vec3 size, float gap) {
  platform::MeshPtr a = platform::makeBoxMesh(size);
  std::vector<platform::Vertex> vertices = a->vertices();
  std::vector<uint32_t> indices(a->indices().begin(), a->indices().end());
  // Taken before the list grows, as it is both the loop limit and the index offset of the second
  // box. With 24 vertices per box, index 0 of the copy becomes 24.
  const uint32_t n = static_cast<uint32_t>(vertices.size());
  for (uint32_t k = 0; k < n; ++k) {
    // A copy rather than a reference, because push_back may move the storage while the loop runs.
    platform::Vertex v = vertices[k];
    // Size 1 and gap 0.5 shift the copy by 1.5, so the whole mesh is 2.5 wide.
    v.position.x += size.x + gap;
    vertices.push_back(v);
  }
  // Fixed beforehand: testing against the growing size would never end the loop.
  const size_t m = indices.size();
  for (size_t k = 0; k < m; ++k) indices.push_back(indices[k] + n);
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->setVertices(std::move(vertices));
  mesh->setSubMeshes({indices});
  return mesh;
}

// Each instance owns a separate world that starts out playing, outside the editor. Seeding its
// random source makes the cuts repeatable, and a test that needs its own sequence passes another
// seed.
struct FractureWorld {
  platform::World world;

  explicit FractureWorld(uint32_t seed = 12345) {
    // The component types have to be known before a test adds them or loads them from scene text.
    registerEverything();
    world.setEditor(false);
    world.setPlaying(true);
    world.random().setSeed(seed);
  }

  // An object with a mesh filter, a renderer with one material, a box collider and a body.
  platform::SceneObject& makeSource(const std::string& name, platform::MeshPtr mesh, float mass = 1.0f,
                                    platform::Transform* parent = nullptr) {
    platform::SceneObject& o = world.createObject(name, parent);
    o.addComponent<platform::MeshFilter>().setSharedMesh(mesh);
    auto& renderer = o.addComponent<platform::MeshRenderer>();
    renderer.materials.push_back(material("Surface"));
    auto& box = o.addComponent<platform::BoxCollider>();
    // The collider follows the mesh bounds, so it also fits meshes that are not centred on their
    // object.
    box.setCenter(mesh->bounds().center);
    box.setSize(mesh->bounds().size());
    auto& body = o.addComponent<platform::RigidBody>();
    body.setMass(mass);
    // Off by default so that sources stay put; a test about falling switches it on.
    body.setUseGravity(false);
    return o;
  }
  platform::SceneObject& makeBox(const std::string& name, platform::Vec3 size = {1, 1, 1}, float mass = 1.0f) {
    return makeSource(name, platform::makeBoxMesh(size), mass);
  }

  static platform::AssetRef<platform::Material> material(const std::string& name) {
    platform::AssetRef<platform::Material> ref;
    ref.name = name;
    // Every call makes a new material, so two references with the same name do not share one.
    // Compare names, not pointers.
    ref.ptr = std::make_shared<platform::Material>();
    ref.ptr->name = name;
    return ref;
  }

  // The children of an object, in order.
  static std::vector<platform::SceneObject*> children(const platform::SceneObject& o) {
    std::vector<platform::SceneObject*> out;
    // Child order is kept, and tests rely on it to match the k-th child with the k-th piece.
    for (platform::Transform* t : o.transform().children()) out.push_back(&t->object());
    return out;
  }
  static std::vector<std::string> childNames(const platform::SceneObject& o) {
    std::vector<std::string> out;
    for (auto* c : children(o)) out.push_back(c->name);
    return out;
  }
  // Returns the first object with that name, or null, so with duplicate names the later ones are
  // not found.
  platform::SceneObject* findAny(const std::string& name) {
    for (auto* o : world.objects())
      if (o->name == name) return o;
    return nullptr;
  }
};

}  // namespace fracture::testing
