/*
 * Sums the running shakes of a target into one offset per update and adds it to the target's
 * position. An update takes back the previous offsets, ages and drops shakes, then applies the new
 * sums, in that order. The record of an applied offset outlasts its shake until the next update,
 * which is how the last offset of a finished shake is removed.
 */
#include "platform/fx/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace platform {

namespace {

// Smooth noise in -1..1: a sum of two sines at unrelated rates, so the shake does not look periodic.
float wobble(float t, float seed) { return 0.6f * std::sin(t * 6.2831853f + seed) + 0.4f * std::sin(t * 11.7f + seed * 2.3f); }

}  // namespace

// The negated tests also turn away NaN. A frequency that is not positive becomes 0, which freezes
// the noise, so the target eases back from one fixed offset.
void CameraShakes::add(SceneObject& target, float amplitude, float frequency, float seconds) {
  if (!(seconds > 0.0f) || !(amplitude > 0.0f)) return;
  shakes_.push_back({Ref<SceneObject>(&target), amplitude, frequency > 0.0f ? frequency : 0.0f, seconds, 0.0f, nextSeed_});
  nextSeed_ += 1.7f;
}

void CameraShakes::update(float deltaTime) {
  // Take back what was applied, where nothing else moved the target since.
  for (Applied& a : targets_)
    if (SceneObject* o = a.target.get()) {
      Transform& t = o->transform();
      if (Vec3::coincident(t.position(), a.leftAt)) t.setPosition(t.position() - a.offset);
    }
  targets_.clear();
  for (Shake& s : shakes_) s.elapsed += deltaTime;
  shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(),
                               [](const Shake& s) { return !s.target || s.elapsed >= s.seconds; }),
                shakes_.end());
  for (const Shake& s : shakes_) {
    // Halfway through a 0.3 s shake of amplitude 0.2, decay is 0.5 and the noise is scaled by 0.1.
    const float decay = 1.0f - s.elapsed / s.seconds;
    const float t = s.elapsed * s.frequency;
    const Vec3 offset{wobble(t, s.seed), wobble(t, s.seed + 4.1f), wobble(t, s.seed + 8.3f) * 0.5f};
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Applied& a) { return a.target == s.target; });
    if (it == targets_.end()) {
      targets_.push_back({s.target, {}, {}});
      it = targets_.end() - 1;
    }
    it->offset += offset * (s.amplitude * decay);
  }
  for (Applied& a : targets_) {
    Transform& t = a.target->transform();
    t.setPosition(t.position() + a.offset);
    a.leftAt = t.position();
  }
}

Vec3 CameraShakes::offsetOf(const SceneObject& target) const {
  for (const Applied& a : targets_)
    if (a.target.get() == &target) return a.offset;
  return {};
}

}  // namespace platform
