/*
 * Keeps a list of short-lived world texts and turns them into draw items. Spawning fixes a text's
 * random choices once and registers the spawner with the effects service; each update then derives
 * position and alpha from the text's age alone and drops the texts that have run out. The list
 * stays in spawn order, which is what lets the size limit discard the oldest from the front.
 * Disabling the component empties the list and unregisters it.
 */
#include "platform/fx/floating_text_spawner.h"

#include <algorithm>
#include <cmath>

#include "platform/async/timed_wait.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/value_checks.h"
#include "platform/math/scalar.h"

namespace platform {

namespace {

using fx_values::finiteOr;
using fx_values::pick;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Copies the settings only: the copy starts with no live texts and with its cap error not yet
// logged. A new setting has to be added here as well as in declareFields(), or copies would get
// its default.
FloatingTextSpawner::FloatingTextSpawner(const FloatingTextSpawner& other)
    : ComponentOf(other),
      spawnOffsetMin(other.spawnOffsetMin), spawnOffsetMax(other.spawnOffsetMax),
      scaleMinAtZeroIntensity(other.scaleMinAtZeroIntensity), scaleMaxAtZeroIntensity(other.scaleMaxAtZeroIntensity),
      scaleMinAtFullIntensity(other.scaleMinAtFullIntensity), scaleMaxAtFullIntensity(other.scaleMaxAtFullIntensity),
      verticalMoveMinAtZeroIntensity(other.verticalMoveMinAtZeroIntensity),
      verticalMoveMaxAtZeroIntensity(other.verticalMoveMaxAtZeroIntensity),
      verticalMoveMinAtFullIntensity(other.verticalMoveMinAtFullIntensity),
      verticalMoveMaxAtFullIntensity(other.verticalMoveMaxAtFullIntensity),
      lifetimeMin(other.lifetimeMin), lifetimeMax(other.lifetimeMax), fadeFraction(other.fadeFraction),
      lineHeightAtScale1(other.lineHeightAtScale1), maxTexts(other.maxTexts) {}

void FloatingTextSpawner::declareFields(FieldVisitor& v) {
  v.field("spawnOffsetMin", spawnOffsetMin);
  v.field("spawnOffsetMax", spawnOffsetMax);
  v.field("scaleMinAtZeroIntensity", scaleMinAtZeroIntensity);
  v.field("scaleMaxAtZeroIntensity", scaleMaxAtZeroIntensity);
  v.field("scaleMinAtFullIntensity", scaleMinAtFullIntensity);
  v.field("scaleMaxAtFullIntensity", scaleMaxAtFullIntensity);
  v.field("verticalMoveMinAtZeroIntensity", verticalMoveMinAtZeroIntensity);
  v.field("verticalMoveMaxAtZeroIntensity", verticalMoveMaxAtZeroIntensity);
  v.field("verticalMoveMinAtFullIntensity", verticalMoveMinAtFullIntensity);
  v.field("verticalMoveMaxAtFullIntensity", verticalMoveMaxAtFullIntensity);
  v.field("lifetimeMin", lifetimeMin);
  v.field("lifetimeMax", lifetimeMax);
  v.field("fadeFraction", fadeFraction);
  v.field("lineHeightAtScale1", lineHeightAtScale1);
  v.field("maxTexts", maxTexts);
}

void FloatingTextSpawner::onDisable() {
  texts_.clear();
  // The service is looked up without being required, so disabling still works when there is none.
  if (EffectsService* s = world().findService<EffectsService>()) s->removeSpawner(*this);
}

// Draws the text's offset, scale, rise and lifetime now; changing the ranges later does not affect
// texts already in the air.
void FloatingTextSpawner::spawn(const std::string& text, Vec3 origin, float intensityFactor, Color color) {
  if (!isActiveAndEnabled()) {
    log::warning("floating text '" + text + "' not shown: the spawner is not active", this);
    return;
  }
  int32_t cap = maxTexts;
  // The setting itself is left as it is and only the local cap is corrected: 0 becomes 1 and 5000
  // becomes 4096. The error is logged once per component, since this runs on each spawn.
  if (cap < 1 || cap > kMaxTextsCap) {
    if (!reportedCap_)
      log::error("FloatingTextSpawner maxTexts " + std::to_string(maxTexts) + " out of 1.." +
                     std::to_string(kMaxTextsCap) + "; using " + std::to_string(cap < 1 ? 1 : kMaxTextsCap),
                 this);
    reportedCap_ = true;
    cap = cap < 1 ? 1 : kMaxTextsCap;
  }
  const float k = math::clamp01(finiteOr(intensityFactor, 0.0f));
  Random& random = world().effectsRandom();
  FloatingText t;
  t.text = text;
  const Vec3 offset{pick(random, spawnOffsetMin.x, spawnOffsetMax.x), pick(random, spawnOffsetMin.y, spawnOffsetMax.y),
                    pick(random, spawnOffsetMin.z, spawnOffsetMax.z)};
  t.origin = origin + offset;
  t.position = t.origin;
  t.scale = lerp(pick(random, scaleMinAtZeroIntensity, scaleMaxAtZeroIntensity),
                 pick(random, scaleMinAtFullIntensity, scaleMaxAtFullIntensity), k);
  // One value is drawn from each range, then blended by intensity. With the default ranges, 0.5
  // and 1.0, a factor of 0.5 gives a rise of 0.75.
  t.rise = lerp(pick(random, verticalMoveMinAtZeroIntensity, verticalMoveMaxAtZeroIntensity),
                pick(random, verticalMoveMinAtFullIntensity, verticalMoveMaxAtFullIntensity), k);
  t.lifetime = pick(random, lifetimeMin, lifetimeMax);
  // Written as a negated comparison so that a NaN lifetime also becomes 0.
  if (!(t.lifetime > 0.0f)) t.lifetime = 0.0f;
  t.color = color;
  t.bornFrame = world().time().frameCount;
  // Makes room for one more. At a cap of 3 with 3 texts it erases 1; if the cap was lowered while
  // 5 were alive it erases 3, leaving 2 plus the new one.
  if (static_cast<int32_t>(texts_.size()) >= cap) texts_.erase(texts_.begin(), texts_.begin() + (texts_.size() - static_cast<size_t>(cap) + 1));
  texts_.push_back(std::move(t));
  // Runs on every spawn, so addSpawner() has to accept a spawner it already holds.
  world().service<EffectsService>().addSpawner(*this);
}

void FloatingTextSpawner::update(float deltaTime) {
  const float fade = math::clamp01(finiteOr(fadeFraction, 0.0f));
  const int64_t frame = world().time().frameCount;
  for (FloatingText& t : texts_) {
    // A text does not age in the frame it was spawned in, so it is first shown at its origin
    // whether the update runs before or after the spawn.
    if (t.bornFrame < frame) t.age += static_cast<double>(deltaTime);
    const float life = t.lifetime > 0.0f ? math::clamp01(static_cast<float>(t.age / t.lifetime)) : 1.0f;
    // Quadratic ease-out: at half its life a text has made 0.75 of its rise.
    const float eased = 1.0f - (1.0f - life) * (1.0f - life);
    t.position = t.origin + Vec3::up() * (t.rise * eased);
    const float fadeStart = 1.0f - fade;
    // With a fade of 0.5, alpha is 1 up to half the life and 0.5 at life 0.75. The test for a fade
    // of 0 comes before the division.
    const float alpha = life <= fadeStart || fade <= 0.0f ? 1.0f : 1.0f - (life - fadeStart) / fade;
    t.alpha = math::clamp01(alpha);
  }
  // remove_if keeps the survivors in order, which the erase from the front in spawn() relies on.
  texts_.erase(std::remove_if(texts_.begin(), texts_.end(), [](const FloatingText& t) { return TimedWait::reached(t.age, t.lifetime); }),
               texts_.end());
}

// Adds to whatever is already in `out`. The fade multiplies the colour's own alpha on a copy, so
// the stored colour never darkens from frame to frame.
void FloatingTextSpawner::appendTexts(std::vector<WorldText>& out) const {
  const float h = std::isfinite(lineHeightAtScale1) ? lineHeightAtScale1 : 0.01f;
  for (const FloatingText& t : texts_) {
    Color c = t.color;
    c.a *= t.alpha;
    out.push_back({t.text, t.position, t.scale * h, c});
  }
}

}  // namespace platform
