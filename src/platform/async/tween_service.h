// The world's tweens, advanced in the Tweens phase of every frame on scaled time. Tweens keep
// running while their object is inactive; a tween whose target is destroyed ends without its
// completion call.
#pragma once

#include "platform/async/tween_engine.h"
#include "platform/core/object.h"
#include "platform/core/world_service.h"
#include "platform/math/vec3.h"

namespace platform {

class SceneObject;
class Transform;
class World;

// The target of a tween animating something of `owner`: kill-by-target matches the owner.
TweenTarget tweenTargetOf(const Object& owner);

class TweenService : public WorldService {
 public:
  explicit TweenService(World& world);

  // The transform's local scale from its value when the tween begins to `end`.
  TweenHandle scaleTo(Transform& transform, Vec3 end, float duration);
  // Any value of something the owner holds, e.g. a component's field.
  template <class V>
  TweenHandle to(const Object& owner, std::function<V()> get, std::function<void(const V&)> set, V end,
                 float duration) {
    return engine_.to<V>(tweenTargetOf(owner), std::move(get), std::move(set), end, duration);
  }
  SequenceHandle sequence() { return engine_.sequence(); }

  // Kills every tween and sequence animating the transform (its scale tweens) or the object.
  int kill(const Transform& transform, bool complete = false);
  int kill(const Object& owner, bool complete = false) { return engine_.kill(&owner, complete); }
  // The object's own tweens and those of its transform.
  int kill(const SceneObject& object, bool complete = false);

  TweenEngine& engine() { return engine_; }

  void phase(FramePhase phase, float deltaTime) override;

 private:
  TweenEngine engine_;
};

}  // namespace platform
