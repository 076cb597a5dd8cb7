// The demonstration's slicing plane: Q and E turn it about its forward axis, left Shift slices
// every sliceable object its box sweeps through, and objects inside its trigger volume with a
// "HighlightSlice" material show where the cut would go.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec4.h"

namespace platform {
class Collider;
class MeshRenderer;
}  // namespace platform

namespace fracture {

class PlaneSlicer final : public platform::ComponentOf<PlaneSlicer> {
 public:
  float RotationSensitivity = 1.0f;  // degrees a frame while a rotation key is held

  void declareFields(platform::FieldVisitor& v) override;
  void onUpdate() override;
  void onTriggerStay(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;

  // Where no cut is shown: the shaders draw no highlight for an origin at infinity.
  static platform::Vec4 NoCutOrigin();

 private:
  void SliceSweptObjects();
  bool reportedNoMesh_ = false;
};

}  // namespace fracture
