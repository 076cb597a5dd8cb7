// Easing curves of tweens: map the linear progress 0..1 of a tween to the eased one.
#pragma once

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };

// The tweens' default: quick at first, settling gently on the end value.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float applyEase(Ease ease, float t);

}  // namespace platform
