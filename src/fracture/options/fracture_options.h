// How a mesh is fractured into pieces by random planes.
#pragma once

#include <cstdint>

#include "platform/core/def_ref.h"
#include "platform/core/field_visitor.h"
#include "platform/math/vec2.h"
#include "platform/render/material.h"

namespace fracture {

class FractureOptions {
 public:
  // Designers choose 1 to 1024; code may set anything (1 or less makes one uncut piece). A
  // fracture makes at most kMaxFragmentCount pieces: a larger count is logged and capped.
  int32_t fragmentCount = 10;
  static constexpr int32_t kMaxFragmentCount = 4096;
  // Each axis switched on gives the cutting normal a random component in [-1, 1].
  bool xAxis = true;
  bool yAxis = true;
  bool zAxis = true;
  // Split every fragment further into its disconnected pieces, one object per piece.
  bool detectFloatingFragments = false;
  // One cut per frame instead of all within the call.
  bool asynchronous = false;
  // The material of the cut faces; may be none.
  platform::AssetRef<platform::Material> insideMaterial;
  platform::Vec2 textureScale{1.0f, 1.0f};
  platform::Vec2 textureOffset{0.0f, 0.0f};

  void declareFields(platform::FieldVisitor& v) {
    v.field("fragmentCount", fragmentCount);
    v.field("xAxis", xAxis);
    v.field("yAxis", yAxis);
    v.field("zAxis", zAxis);
    v.field("detectFloatingFragments", detectFloatingFragments);
    v.field("asynchronous", asynchronous);
    v.field("insideMaterial", insideMaterial);
    v.field("textureScale", textureScale);
    v.field("textureOffset", textureOffset);
  }
};

}  // namespace fracture
