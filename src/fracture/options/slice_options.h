// How a slice is made and whether its halves can be sliced again.
#pragma once

#include <cstdint>

#include "platform/core/def_ref.h"
#include "platform/core/field_visitor.h"
#include "platform/math/vec2.h"
#include "platform/render/material.h"

namespace fracture {

class SliceOptions {
 public:
  bool enableReslicing = false;
  // Designers choose 1 to 100.
  int32_t maxResliceCount = 1;
  bool detectFloatingFragments = false;
  // The material of the cut face; may be none.
  platform::AssetRef<platform::Material> insideMaterial;
  platform::Vec2 textureScale{1.0f, 1.0f};
  platform::Vec2 textureOffset{0.0f, 0.0f};
  // Kept with the scene data; the slice component reports completion after every cut.
  bool invokeCallbacks = false;

  void declareFields(platform::FieldVisitor& v) {
    v.field("enableReslicing", enableReslicing);
    v.field("maxResliceCount", maxResliceCount);
    v.field("detectFloatingFragments", detectFloatingFragments);
    v.field("insideMaterial", insideMaterial);
    v.field("textureScale", textureScale);
    v.field("textureOffset", textureOffset);
    v.field("invokeCallbacks", invokeCallbacks);
  }
};

}  // namespace fracture
