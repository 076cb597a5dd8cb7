// A procedural walk: swings the character's limbs from the animator's two blend values (x
// sideways, y forward, in the character's own frame) and its measured ground speed. Walking
// forward swings legs and arms fore and aft and leans forward; backward runs the swing the other
// way and leans back; sideways swings the legs out to the sides and leans into the step. At rest
// the limbs return to their rest pose.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform {

class Animator;

class WalkRig : public ComponentOf<WalkRig> {
 public:
  Ref<Animator> animator;  // its own object's when empty
  Ref<SceneObject> leftLeg, rightLeg, leftArm, rightArm, body;
  std::string sidewaysParameter = "ForwardDiffX";
  std::string forwardParameter = "ForwardDiffY";
  float strideLength = 1.2f;      // ground covered by one full swing cycle
  float fullSwingSpeed = 4.0f;    // speed at which the swing reaches its full angles
  float legSwingDegrees = 35.0f;
  float armSwingDegrees = 25.0f;
  float sideSwingDegrees = 18.0f;
  float leanDegrees = 8.0f;

  void declareFields(FieldVisitor& v) override;
  void onStart() override;
  void onLateUpdate() override;

  float speed() const { return speed_; }
  float phase() const { return phase_; }

 private:
  struct Limb {
    Ref<SceneObject> object;
    Quat rest;
  };
  void pose(Limb& limb, float pitch, float roll);
  Limb legs_[2], arms_[2], body_;
  Vec3 lastPosition_;
  bool measured_ = false;
  float speed_ = 0.0f;
  float phase_ = 0.0f;
  bool reported_ = false;
};

}  // namespace platform
