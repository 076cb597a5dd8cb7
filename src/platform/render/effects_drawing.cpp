/*
 * Passes the gathered effects to the backend at two moments: billboards when the renderer calls
 * in, the cover in the DrawUI phase. It leaves clearing the frame to others.
 */
#include "platform/render/effects_drawing.h"

#include "platform/core/world.h"
#include "platform/render/renderer.h"

namespace platform {

// Last in DrawUI: the fade and flash cover the UI.
EffectsDrawing::EffectsDrawing(World& world) : WorldService({FramePhase::DrawUI}, PhaseOrder::Last), world_(world) {}

void EffectsDrawing::drawBillboards(const CameraView& view, float aspect) {
  if (backend_ && (!frame_.additive.empty() || !frame_.alpha.empty())) backend_->drawBillboards(frame_, view, aspect);
}

void EffectsDrawing::phase(FramePhase phase, float) {
  // A cover with zero alpha would change nothing, so it is not drawn.
  if (backend_ && phase == FramePhase::DrawUI && frame_.screenCover.a > 0.0f)
    backend_->drawScreenCover(frame_.screenCover, world_.service<Renderer>().viewport());
}

}  // namespace platform
