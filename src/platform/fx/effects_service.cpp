/*
 * Advances the registered effects in a fixed order and gathers what they show into one frame for
 * the drawing. Players go first, so a shake or flash they start is already part of the same frame.
 * Players, spawners and particle effects leave their lists once they have nothing left to do.
 */
#include "platform/fx/effects_service.h"

#include "platform/core/world.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"
#include "platform/fx/world_text_drawing.h"
#include "platform/render/effects_drawing.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_service.h"

namespace platform {

EffectsService::EffectsService(World& world) : WorldService({FramePhase::Effects}), world_(world) {
  UiService& ui = world.service<UiService>();
  world.service<EffectsDrawing>();
  // Both services are looked up at each draw and may be absent; no texts are drawn then.
  ui.setUnderlay([&world](UiBatcher& batcher, FontLibrary& fonts, Vec2 screen) {
    const EffectsDrawing* drawing = world.findService<EffectsDrawing>();
    const Renderer* renderer = world.findService<Renderer>();
    if (drawing && renderer) drawWorldTexts(batcher, fonts, drawing->frame().texts, renderer->currentView(), screen);
  });
}

void EffectsService::phase(FramePhase phase, float deltaTime) {
  if (phase == FramePhase::Effects) advance(deltaTime);
}

void EffectsService::advance(float deltaTime) {
  const int64_t frame = world_.time().frameCount;
  players_.forEach([&](FeedbackPlayer& p) {
    p.advance(frame, deltaTime);
    if (!p.isPlaying()) players_.remove(&p);
  });
  if (!shakes_.empty()) shakes_.update(deltaTime);
  overlay_.update(deltaTime);

  EffectsFrame& out = world_.service<EffectsDrawing>().frame();
  // The frame is refilled from nothing each time, so an effect that appends nothing disappears.
  out.clear();
  spawners_.forEach([&](FloatingTextSpawner& s) {
    s.update(deltaTime);
    s.appendTexts(out.texts);
    if (s.texts().empty()) spawners_.remove(&s);
  });
  particles_.forEach([&](ParticleEffect& e) {
    e.simulate(deltaTime);
    e.appendBillboards(out);
    // An effect that has stopped playing stays listed until its last particle is gone.
    if (!e.isPlaying() && e.aliveCount() == 0) particles_.remove(&e);
  });
  out.screenCover = overlay_.color();
}

void EffectsService::onSceneUnloaded() {
  // The old scene is gone, so the input blocks kept for its switch can go too.
  untilUnload_.clear();
  // The new scene comes in from behind the cover of the switch.
  if (overlay_.fadeAlpha() > 0.0f) overlay_.fadeOut(overlay_.lastFadeSeconds());
}

}  // namespace platform
