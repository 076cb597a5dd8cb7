// Small helpers for settings that come from scene data: a finite value or a fallback, and a
// random value between two ends given in any order.
#pragma once

#include <cmath>

#include "platform/core/random.h"

namespace platform::fx_values {

inline float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Uniform in [min(a, b), max(a, b)]; a non-finite end counts as the other (or 0).
inline float pick(Random& random, float a, float b) {
  a = finiteOr(a, 0.0f);
  b = finiteOr(b, a);
  return a <= b ? random.range(a, b) : random.range(b, a);
}

}  // namespace platform::fx_values
