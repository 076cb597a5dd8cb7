/*
 * Carries out feedback entries by kind: the player calls start() once, update() while the entry
 * runs and finish() at its end. Instant kinds return false from start() and get neither of the
 * later calls. Shakes and flashes are handed to the effects service with their whole duration, so
 * they need no updates from here. Transform and scene-switch entries are passed on to functions of
 * their own.
 */
#include "platform/fx/feedback_entry_actions.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"
#include "platform/render/camera.h"

namespace platform::feedback_actions {

namespace {

// Scales amounts by the intensity of the play, or leaves them at full size when the entry opts
// out.
float amountFactor(const FeedbackEntryContext& ctx) {
  return ctx.entry.scaleWithIntensity ? ctx.player.intensityFactor() : 1.0f;
}

bool startFloatingText(FeedbackEntryContext& ctx) {
  const FloatingTextSettings& s = ctx.entry.floatingText;
  FloatingTextSpawner* spawner = s.spawner.get();
  if (!spawner) {
    log::error(where(ctx) + "no floating-text spawner; the text '" + s.text + "' is not shown", &ctx.player);
    return false;
  }
  const Vec3 origin = s.relativeToPlayPosition ? ctx.player.playPosition() : spawner->transform().position();
  // The spawner is given the intensity factor directly, whatever scaleWithIntensity says.
  spawner->spawn(s.text, origin, ctx.player.intensityFactor(), s.color);
  // False here means over at once, not failed; the text lives on in its spawner.
  return false;
}

bool startParticles(FeedbackEntryContext& ctx) {
  ParticleEffect* effect = ctx.entry.particles.effect.get();
  if (!effect) {
    log::error(where(ctx) + "no particle effect to play", &ctx.player);
    return false;
  }
  // Moved before play(), so the effect is already in place when it starts.
  if (ctx.entry.particles.moveToPlayPosition) effect->transform().setPosition(ctx.player.playPosition());
  effect->play();
  return false;
}

bool startShake(FeedbackEntryContext& ctx) {
  const CameraShakeSettings& s = ctx.entry.cameraShake;
  // A target that was set but no longer exists is an error, while one that was never set falls
  // through to the main camera.
  if (s.target.assigned() && !s.target) {
    log::error(where(ctx) + "the object to shake is gone; skipped", &ctx.player);
    return false;
  }
  SceneObject* target = s.target.get();
  if (!target)
    if (Camera* camera = mainCamera(ctx.player.world())) target = &camera->object();
  if (!target) {
    log::error(where(ctx) + "no camera to shake", &ctx.player);
    return false;
  }
  // The duration comes from the run, where begin() has already replaced bad values with 0; the raw
  // setting is unchecked.
  ctx.player.world().service<EffectsService>().shakes().add(*target, s.amplitude * amountFactor(ctx), s.frequency,
                                                            static_cast<float>(ctx.run.duration));
  return true;
}

bool startFlash(FeedbackEntryContext& ctx) {
  Color c = ctx.entry.flash.color;
  // Intensity weakens a flash through its alpha: 0.6 at factor 0.5 becomes 0.3, with the color
  // unchanged.
  c.a *= amountFactor(ctx);
  ctx.player.world().service<EffectsService>().overlay().flash(c, static_cast<float>(ctx.run.duration));
  return true;
}

}  // namespace

std::string where(const FeedbackEntryContext& ctx) { return "entry " + ctx.entry.describe(ctx.index) + ": "; }

bool start(FeedbackEntryContext& ctx) {
  switch (ctx.entry.kind()) {
    case FeedbackKind::SceneSwitch: return startSceneSwitch(ctx);
    case FeedbackKind::FloatingText: return startFloatingText(ctx);
    case FeedbackKind::ScalePunch:
    case FeedbackKind::Move:
    case FeedbackKind::Spin: return startTransform(ctx);
    case FeedbackKind::CameraShake: return startShake(ctx);
    case FeedbackKind::Flash: return startFlash(ctx);
    case FeedbackKind::Particles: return startParticles(ctx);
    // A wait does nothing but must count as running, so that the play lasts until its duration has
    // passed.
    case FeedbackKind::Wait: return true;
    case FeedbackKind::Unknown: return false;
  }
  return false;
}

void update(FeedbackEntryContext& ctx, double localTime) {
  switch (ctx.entry.kind()) {
    case FeedbackKind::ScalePunch:
    case FeedbackKind::Move:
    case FeedbackKind::Spin: updateTransform(ctx, localTime); break;
    default: break;
  }
}

void finish(FeedbackEntryContext& ctx, bool interrupted) {
  switch (ctx.entry.kind()) {
    case FeedbackKind::SceneSwitch: finishSceneSwitch(ctx, interrupted); break;
    case FeedbackKind::ScalePunch:
    case FeedbackKind::Move:
    case FeedbackKind::Spin: finishTransform(ctx, interrupted); break;
    // Nothing is undone for the other kinds: a shake already handed over runs on when the player
    // is stopped.
    default: break;
  }
}

}  // namespace platform::feedback_actions
