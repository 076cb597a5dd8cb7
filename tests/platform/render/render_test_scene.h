// Objects for the renderer's tests: boxes with their own material, and a recording backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/renderer.h"

namespace platform::testing {

struct RecordingBackend : RenderBackend {
  std::vector<DrawList>* lists;
  int maxTarget = kDefaultMaxRenderTargetSize;
  explicit RecordingBackend(std::vector<DrawList>& out, int maxTargetSize = kDefaultMaxRenderTargetSize)
      : lists(&out), maxTarget(maxTargetSize) {}
  void draw(const DrawList& list) override { lists->push_back(list); }
  int maxRenderTargetSize() const override { return maxTarget; }
};

inline MaterialPtr makeMaterial(const std::string& name, Color color) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  return m;
}

// An object drawing `mesh` (the shared cube by default) with `material`.
inline SceneObject& addRenderer(World& world, const std::string& name, Vec3 position, MaterialPtr material,
                                MeshPtr mesh = sharedPrimitiveMesh(PrimitiveType::Cube)) {
  SceneObject& o = world.createObject(name);
  o.transform().setPosition(position);
  o.addComponent<MeshFilter>().setSharedMesh(std::move(mesh));
  o.addComponent<MeshRenderer>().setSharedMaterial(std::move(material));
  return o;
}

// Every visible instance of a list with its batch, in list order. The pointers are into `list`:
// keep the list alive while they are used.
struct Seen {
  const DrawBatch* batch;
  const DrawInstance* instance;
};
inline std::vector<Seen> visibleInstances(const DrawList& list) {
  std::vector<Seen> out;
  for (const auto* batches : {&list.opaque, &list.transparent})
    for (const DrawBatch& b : *batches)
      for (size_t i = 0; i < b.visibleCount; ++i) out.push_back({&b, &b.instances[i]});
  return out;
}

inline Vec3 positionOf(const DrawInstance& instance) { return instance.model.multiplyPoint3x4(Vec3::zero()); }

}  // namespace platform::testing
