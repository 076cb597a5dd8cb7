/*
 * Maps a frame phase to its enumerator's spelling. A value outside the enumeration yields "?"
 * instead of a null pointer, and the results are literals nobody frees.
 */
#include "platform/core/world_service.h"

namespace platform {

const char* framePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::FrameStart: return "FrameStart";
    case FramePhase::FixedStep: return "FixedStep";
    case FramePhase::Late: return "Late";
    case FramePhase::Routines: return "Routines";
    case FramePhase::Tweens: return "Tweens";
    case FramePhase::Effects: return "Effects";
    case FramePhase::Draw3D: return "Draw3D";
    case FramePhase::DrawUI: return "DrawUI";
  }
  return "?";
}

}  // namespace platform
