// A camera rig that follows a target: it keeps `offset` (world axes) from the target's position,
// closing the gap with exponential damping, and looks at the target. It moves in the late
// update, after the target has moved for the frame. Code reads its follow position for
// camera-relative movement.
//
// With `avoidObstacles` it also keeps a clear line to the target: a ray, and a box of half size
// `obstacleRadius` swept along it, from the target's `lineOfSightOffset` point toward the damped
// position, against the colliders of `obstacleLayers` (triggers never count). When something is
// in the way the camera stops a radius short of it, at once, so it never enters a building and
// its near plane stays clear; when the way clears it moves back out at the damping rate. Held
// in within 2 m it turns from the target to look down the line (wholly within 0.5 m): from
// there the target's look point lies above it and would fill the view with sky.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/layers.h"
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

  bool avoidObstacles = false;
  uint32_t obstacleLayers = layers::bit(layers::kObstacle);
  Vec3 lineOfSightOffset{0.0f, 1.0f, 0.0f};
  // The room kept around the camera and its line to the target (half the swept box's size); 0
  // casts a plain ray. Small enough that the box fits inside the target's own collider.
  float obstacleRadius = 0.3f;

  void declareFields(FieldVisitor& v) override;
  void onStart() override;
  void onLateUpdate() override;

  // The rig's world position.
  Vec3 position() const;
  // Where it would stand with nothing in the way (the damped offset from the target). Controls
  // relative to the camera read this: held in against a wall, even right at the target, the
  // camera still gives the same forward.
  Vec3 followPosition() const { return placed_ ? follow_ : position(); }
  // Jumps to the target's offset at once (in front of an obstacle when one is in the way).
  void snap();

 private:
  void reportMissingTarget();
  // Where the camera stands this frame: the damped position, or nearer the target when blocked.
  // `easeOut` false moves back out at once.
  Vec3 placeClear(const SceneObject& target, bool easeOut, float dt);
  float checkedRadius();
  void place(const SceneObject& target, Vec3 at);
  // Where a camera at `at` looks: at the target, or, held in close, down its line.
  Vec3 lookDirection(const SceneObject& target, Vec3 at) const;

  Vec3 follow_;
  bool placed_ = false;
  bool reported_ = false;
  bool reportedRadius_ = false;
  // How far from the line's start the camera may stand; eases out after a blocked stretch.
  float reach_ = -1.0f;  // below 0: not held in
  Vec3 lineDirection_;    // from the line's start toward the camera, while held in
};

}  // namespace platform
