/*
 * Builds simple curves and evaluates keyframes in a single pass that needs no sorted list.
 */
#include "platform/fx/curve.h"

#include <cmath>

namespace platform {

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time would divide by zero, so they get a flat slope.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float value) { return Curve({{0.0f, value, 0.0f, 0.0f}}); }

float Curve::evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // One pass: the first and last keys, and the keys just below and just above `time`.
  const CurveKey* first = &keys[0];
  const CurveKey* last = &keys[0];
  const CurveKey* below = nullptr;
  const CurveKey* above = nullptr;
  for (const CurveKey& k : keys) {
    if (k.time < first->time) first = &k;
    if (k.time >= last->time) last = &k;
    // Of several keys at one time the later in the list wins, so a pair at the same time makes a
    // jump.
    if (k.time <= time && (!below || k.time >= below->time)) below = &k;
    if (k.time > time && (!above || k.time < above->time)) above = &k;
  }
  if (std::isnan(time) || time <= first->time) return first->value;
  if (time >= last->time || !below || !above) return last->value;

  const float span = above->time - below->time;
  if (!std::isfinite(below->outTangent) || !std::isfinite(above->inTangent)) return below->value;
  // The span is above 0, since below <= time < above. For linear(0, 0, 2, 10) at time 1, s is 0.5,
  // the tangent terms cancel and the result is 5.
  const float s = (time - below->time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * below->value + h10 * (below->outTangent * span) + h01 * above->value +
         h11 * (above->inTangent * span);
}

}  // namespace platform
