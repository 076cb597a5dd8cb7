#include "platform/render/effects_drawing.h"

#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace platform {

EffectsDrawing::EffectsDrawing(World& world) : WorldService({FramePhase::Draw3D, FramePhase::DrawUI}), world_(world) {
  // Made first, the renderer draws (and clears the screen) before the billboards in Draw3D.
  world_.service<Renderer>();
}

void EffectsDrawing::phase(FramePhase phase, float) {
  if (!backend_) return;
  Renderer& renderer = world_.service<Renderer>();
  if (phase == FramePhase::Draw3D) {
    if (!frame_.additive.empty() || !frame_.alpha.empty() || !frame_.texts.empty())
      backend_->drawBillboards(frame_, renderer.currentView(), renderer.viewport());
  } else if (phase == FramePhase::DrawUI) {
    if (frame_.screenCover.a > 0.0f) backend_->drawScreenCover(frame_, renderer.viewport());
  }
}

}  // namespace platform
