// Shakes of cameras (or any object): each shake adds a decaying pseudo-random offset to its
// target's position. The offset applied last frame is taken back before the next one is added,
// unless something else (a follow camera) has placed the target since.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/math/vec3.h"

namespace platform {

class SceneObject;

class CameraShakes {
 public:
  void add(SceneObject& target, float amplitude, float frequency, float seconds);
  void update(float deltaTime);
  bool empty() const { return shakes_.empty() && targets_.empty(); }
  // The offset a target wears now (zero when not shaking).
  Vec3 offsetOf(const SceneObject& target) const;

 private:
  struct Shake {
    Ref<SceneObject> target;
    float amplitude, frequency, seconds, elapsed;
    float seed;
  };
  struct Applied {
    Ref<SceneObject> target;
    Vec3 offset;    // what was added
    Vec3 leftAt;    // the position it was left at
  };
  std::vector<Shake> shakes_;
  std::vector<Applied> targets_;
  float nextSeed_ = 0.0f;
};

}  // namespace platform
