// Draws the object's mesh: one material per sub-mesh, in order.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/def_ref.h"
#include "platform/render/material.h"

namespace platform {

class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  // Entries may be empty (no material).
  std::vector<AssetRef<Material>> materials;

  // The first material as shared with other renderers, or nullptr.
  Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
  // This renderer's own instance of the first material, made from the shared one on first use.
  Material* material();

  void declareFields(FieldVisitor& v) override { v.field("materials", materials); }

 private:
  bool ownsFirst_ = false;
};

}  // namespace platform
