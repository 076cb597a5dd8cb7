// Scale punch, move and spin: entries that animate a transform (the player's own object unless
// a target is named). Moves and spins apply their change since the last frame, so several of
// them on one object add up (a coin pops up, spins and falls).
#include <cmath>

#include "platform/async/ease.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/feedback_entry_actions.h"
#include "platform/fx/feedback_player.h"
#include "platform/math/scalar.h"

namespace platform::feedback_actions {

namespace {

// Hands back a reference into the entry itself, not a copy. Spin is the default branch, so a new
// transform kind needs its own case here or it would read the spin's target.
Ref<SceneObject>& targetSetting(FeedbackEntry& e) {
  switch (e.kind()) {
    case FeedbackKind::ScalePunch: return e.scalePunch.target;
    case FeedbackKind::Move: return e.move.target;
    default: return e.spin.target;
  }
}

// Turns time into 0..1 progress: 0.15 s into a 0.6 s entry gives 0.25. A duration of 0 counts as
// finished, which also avoids dividing by it.
float share(const FeedbackEntryContext& ctx, double localTime) {
  if (!(ctx.run.duration > 0.0)) return 1.0f;
  return math::clamp01(static_cast<float>(localTime / ctx.run.duration));
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool startTransform(FeedbackEntryContext& ctx) {
  FeedbackEntry& e = ctx.entry;
  FeedbackEntryRun& r = ctx.run;
  const Ref<SceneObject>& named = targetSetting(e);
  // An assigned target that no longer resolves is refused; one that was never set falls back to
  // the player's own object below.
  if (named.assigned() && !named) {
    log::error(where(ctx) + "its target is gone; skipped", &ctx.player);
    return false;
  }
  SceneObject* target = named ? named.get() : &ctx.player.object();
  // Kept as a Ref so that later updates look the object up again and do nothing once it is gone.
  r.targetRef = target;
  Transform& t = target->transform();
  r.basePosition = t.localPosition();
  r.baseScale = t.localScale();
  r.baseRotation = t.localRotation();
  r.lastProgress = 0.0;
  const float k = e.scaleWithIntensity ? ctx.player.intensityFactor() : 1.0f;
  if (e.kind() == FeedbackKind::Move) {
    // Intensity scales the offset but not the random spread. The spread is drawn once per start
    // and lies in the horizontal plane, the circle's y going to z.
    Vec3 offset = finite(e.move.offset) ? e.move.offset * k : Vec3::zero();
    const float spread = std::isfinite(e.move.randomSpread) ? std::fabs(e.move.randomSpread) : 0.0f;
    if (spread > 0.0f) {
      const Vec2 c = ctx.player.world().effectsRandom().insideUnitCircle() * spread;
      offset += Vec3{c.x, 0.0f, c.y};
    }
    r.moveOffset = offset;
  }
  // Applies the pose at time 0. A move of zero duration makes its whole offset here, since share()
  // is then 1.
  updateTransform(ctx, 0.0);
  return true;
}

void updateTransform(FeedbackEntryContext& ctx, double localTime) {
  FeedbackEntry& e = ctx.entry;
  FeedbackEntryRun& r = ctx.run;
  SceneObject* target = r.targetRef.get();
  if (!target) return;
  Transform& t = target->transform();
  const float s = share(ctx, localTime);
  switch (e.kind()) {
    case FeedbackKind::ScalePunch: {
      if (!finite(e.scalePunch.punch)) return;
      const float k = e.scaleWithIntensity ? ctx.player.intensityFactor() : 1.0f;
      const int32_t vibrato = e.scalePunch.vibrato < 0 ? 0 : (e.scalePunch.vibrato > 50 ? 50 : e.scalePunch.vibrato);
      // An odd number of half waves under a falling envelope, so the wave is 0 at both ends. With
      // vibrato 1 there are three: at s = 0.5 the sine is -1 and the envelope 0.5, so a punch of
      // 0.3 at full intensity gives 0.85 of the base scale.
      const float wave = std::sin(math::kPi * static_cast<float>(2 * vibrato + 1) * s) * (1.0f - s);
      const Vec3 p = e.scalePunch.punch * (k * wave);
      t.setLocalScale(Vec3::scale(r.baseScale, Vec3::one() + p));
      break;
    }
    case FeedbackKind::Move: {
      const float eased = applyEase(e.move.ease, s);
      // Only the change in eased share is applied: going from 0.25 to 0.4 adds 0.15 of the offset.
      // An ease that runs backwards gives a negative delta and moves the object back.
      const float delta = eased - static_cast<float>(r.lastProgress);
      r.lastProgress = eased;
      if (delta != 0.0f) t.setLocalPosition(t.localPosition() + r.moveOffset * delta);
      break;
    }
    case FeedbackKind::Spin: {
      const Vec3 axis = finite(e.spin.axis) && e.spin.axis.sqrMagnitude() > math::kCoincidentSqr ? e.spin.axis
                                                                                                  : Vec3::up();
      const double rate = std::isfinite(e.spin.degreesPerSecond) ? e.spin.degreesPerSecond : 0.0;
      // Stops the angle at the entry's end, so a long last frame does not turn the object too far.
      const double clamped = localTime < r.duration ? localTime : r.duration;
      const double angle = rate * clamped;
      const double delta = angle - r.lastProgress;
      r.lastProgress = angle;
      // Whole turns are dropped before narrowing to float: a delta of 800 degrees is applied as
      // 80.
      if (delta != 0.0)
        t.setLocalRotation(t.localRotation() * Quat::angleAxis(static_cast<float>(std::fmod(delta, 360.0)), axis));
      break;
    }
    default: break;
  }
}

// A punch returns to its base scale either way. Calling the update again at full duration is
// harmless, because lastProgress leaves only what has not been applied yet.
void finishTransform(FeedbackEntryContext& ctx, bool interrupted) {
  SceneObject* target = ctx.run.targetRef.get();
  if (!target) return;
  switch (ctx.entry.kind()) {
    case FeedbackKind::ScalePunch: target->transform().setLocalScale(ctx.run.baseScale); break;
    case FeedbackKind::Move:
    case FeedbackKind::Spin:
      // Played to its end, the last frame's remainder is applied; stopped early, it stays.
      if (!interrupted) updateTransform(ctx, ctx.run.duration);
      break;
    default: break;
  }
}

}  // namespace platform::feedback_actions
