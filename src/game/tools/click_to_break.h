// A developer's breakage tester: every finger lifted over a collider throws a physical sphere
// from the camera toward the point under it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec3.h"

namespace platform {
class Camera;
}

namespace DefaultNamespace {

class Click2Break : public platform::ComponentOf<Click2Break> {
 public:
  static constexpr float kSpawnDistance = 2.0f;
  static constexpr float kThrowForce = 10000.0f;
  static constexpr float kDirectionThreshold = 1e-5f;

  platform::Ref<platform::Camera> mainCam;  // replaced by the scene's main camera at start

  void declareFields(platform::FieldVisitor& v) override;
  void onStart() override;
  void onUpdate() override;

 private:
  void Throw(platform::Vec3 hitPoint);
  bool reportedNoCamera_ = false;
};

// The push toward `hitPoint` from `from`: `force` along the unit offset, or nothing when the two
// are within `threshold`.
platform::Vec3 ThrowForceToward(platform::Vec3 from, platform::Vec3 hitPoint, float force, float threshold);

}  // namespace DefaultNamespace
