// A camera rig that follows a target: it keeps `offset` (world axes) from the target's position,
// closing the gap with exponential damping, and looks at the target. It moves in the late
// update, after the target has moved for the frame. Code reads its world position for
// camera-relative movement.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vec3.h"

namespace platform {

class FollowCamera : public ComponentOf<FollowCamera> {
 public:
  Ref<SceneObject> target;
  Vec3 offset{0.0f, 6.0f, -8.0f};
  // How fast the gap closes: the share left after t seconds is exp(-damping * t). 0 snaps.
  float damping = 5.0f;
  bool lookAtTarget = true;
  Vec3 lookAtOffset{0.0f, 1.0f, 0.0f};

  void declareFields(FieldVisitor& v) override;
  void onStart() override;
  void onLateUpdate() override;

  // The rig's world position.
  Vec3 position() const;
  // Jumps to the target's offset at once.
  void snap();

 private:
  void reportMissingTarget();
  Vec3 follow_;
  bool placed_ = false;
  bool reported_ = false;
};

}  // namespace platform
