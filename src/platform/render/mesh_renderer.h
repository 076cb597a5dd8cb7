// Draws the object's mesh: one material per sub-mesh, in order (a renderer with fewer materials
// repeats its last). Renderers join the world's Renderer when enabled and leave when disabled,
// so drawing never walks the world.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/def_ref.h"
#include "platform/core/object.h"
#include "platform/math/bounds.h"
#include "platform/math/mat4.h"
#include "platform/render/material.h"
#include "platform/core/mesh.h"

namespace platform {

class MeshFilter;

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  MeshRenderer() = default;
  // A copy shares the original's materials, its own instance included, but owns none: its first
  // material() call makes an instance of its own.
  MeshRenderer(const MeshRenderer& other);

  // Entries may be empty (no material).
  std::vector<AssetRef<Material>> materials;
  bool castShadows = true;

  // The first material as shared with other renderers, or nullptr.
  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
  // Replaces the first material with a shared one (a later material() makes a new instance).
  void setSharedMaterial(MaterialPtr m);
  // This renderer's own instance of the first material: made from the shared one on the first
  // call (a plain white one without any), the same object on every later call. Changes to it
  // touch this renderer only.
  Material* material();
  const MaterialPtr& materialInstance();
  // Makes `m` the first material. Handing back this renderer's own instance keeps it its own.
  void setMaterial(MaterialPtr m);
  bool ownsMaterialInstance() const { return ownsFirst_; }

  // The mesh drawn (the MeshFilter's), or nullptr.
  const MeshPtr* drawnMesh() const;
  // The mesh's bounds in world space; `found` is false without a mesh.
  Bounds worldBounds(bool& found) const;
  // The object's local-to-world matrix and the mesh's world bounds, computed again only when the
  // transform (or an ancestor) or the mesh has changed since the last call.
  const Mat4& cachedModel(const Mesh& mesh) const;
  const Bounds& cachedWorldBounds() const { return cachedBounds_; }

  void onEnable() override;
  void onDisable() override;
  void declareFields(FieldVisitor& v) override {
    v.field("materials", materials);
    v.field("castShadows", castShadows);
  }

 private:
  friend class Renderer;
  friend class DrawListBuilder;
  bool ownsFirst_ = false;
  // Where the Renderer keeps this renderer (-1: not registered).
  int slot_ = -1;
  // The level-of-detail pass of this frame number hid this renderer.
  uint64_t lodHiddenFrame_ = 0;
  // The object's MeshFilter, found once and looked up again when it goes.
  mutable Ref<MeshFilter> filter_;
  mutable Mat4 cachedModel_;
  mutable Bounds cachedBounds_;
  mutable uint64_t cachedTransformChange_ = ~uint64_t{0};
  mutable const Mesh* cachedMesh_ = nullptr;
  mutable uint64_t cachedMeshRevision_ = 0;
};

}  // namespace platform
