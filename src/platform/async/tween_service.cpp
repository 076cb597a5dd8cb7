/*
 * Ties the tween engine to a world, whose frame count stamps the tweens and whose Tweens phase
 * moves them on.
 */
#include "platform/async/tween_service.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace platform {

TweenTarget tweenTargetOf(const Object& owner) {
  // The function shares ownership of the lifetime record, so it can still be asked after the owner
  // is gone.
  std::shared_ptr<Lifetime> life = owner.lifetime();
  return {&owner, [life] { return life->alive; }};
}

TweenService::TweenService(World& world)
    : WorldService({FramePhase::Tweens}), engine_([&world] { return static_cast<std::uint64_t>(world.time().frameCount); }) {}

TweenHandle TweenService::scaleTo(Transform& transform, Vec3 end, float duration) {
  Transform* t = &transform;
  std::shared_ptr<Lifetime> life = transform.object().lifetime();
  // The key is the transform, not its object, which is why killing by object needs two calls.
  return engine_.to<Vec3>({t, [life] { return life->alive; }}, [t] { return t->localScale(); },
                          [t](const Vec3& s) { t->setLocalScale(s); }, end, duration);
}

int TweenService::kill(const Transform& transform, bool complete) { return engine_.kill(&transform, complete); }

int TweenService::kill(const SceneObject& object, bool complete) {
  // The cast yields the Object address that tweenTargetOf() stores as key. A sequence animating
  // both counts once, since the second call skips what the first ended.
  return engine_.kill(static_cast<const Object*>(&object), complete) + engine_.kill(&object.transform(), complete);
}

void TweenService::phase(FramePhase phase, float deltaTime) {
  if (phase == FramePhase::Tweens) engine_.advance(deltaTime);
}

}  // namespace platform
